#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/messagebox/MessageBoxResult.h"

namespace ui {

// The arguments of one box opening; every field is optional. An empty set clears the box's
// texts and its result callback.
struct MessageBoxArgs {
    using ResultCallback = std::function<void(MessageBoxResult)>;

    std::string noText;
    std::string yesText;
    std::string titleText;
    std::string messageText;
    std::string frameBgName;
    std::string iconBgName;
    std::string iconName;
    std::string level;
    std::string count;
    std::string iconObjectName;
    std::string iconObjectDesc;
    ResultCallback resultCallback;
    // Enables the box's Yes while it returns true.
    std::function<bool()> VerifyConfirm;
};

// How arguments travel: shared and read-only, or none.
using MessageBoxArgsPtr = std::shared_ptr<const MessageBoxArgs>;

}  // namespace ui
