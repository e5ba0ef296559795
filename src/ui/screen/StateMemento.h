#pragma once

#include <string>
#include <vector>

namespace ui {

// A saved screen navigation: the state names bottom of the stack first, and a message box
// to reopen after the restore.
struct StateMemento {
    std::vector<std::string> stateList;
    std::string messageBox;

    void Reset() {
        stateList.clear();
        messageBox.clear();
    }
    // Takes the other's states; its box only when it names one.
    void SetData(const StateMemento& other) {
        const std::vector<std::string> states = other.stateList;  // other may be this
        const std::string box = other.messageBox;
        Reset();
        stateList = states;
        if (!box.empty())
            messageBox = box;
    }
};

}  // namespace ui
