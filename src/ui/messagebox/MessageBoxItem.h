#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "ui/CallbackList.h"
#include "ui/messagebox/MessageBoxArgs.h"
#include "ui/messagebox/MessageBoxViewModel.h"

namespace ui {

// The registry's record of one box: its panel, its generic view model, the result
// callback of the current opening, and what runs on every open and close.
struct MessageBoxItem {
    engine::Ref<engine::GameObject> panel;
    std::shared_ptr<MessageBoxViewModel> viewModel;
    MessageBoxArgs::ResultCallback resultCallback;
    CallbackList OpenState;
    CallbackList CloseState;
};

// A queued opening; a smaller priority opens first.
struct MessageBoxPendingItem {
    std::string messageBoxName;
    MessageBoxArgsPtr args;
    int priority = 0;
    uint64_t serial = 0;  // tells two equal openings apart

    friend bool operator<(const MessageBoxPendingItem& a, const MessageBoxPendingItem& b) {
        return a.priority < b.priority;
    }
};

}  // namespace ui
