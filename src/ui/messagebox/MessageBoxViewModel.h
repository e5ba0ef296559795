#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "binding/BindableObject.h"
#include "binding/commands/ICommand.h"
#include "core/Delegate.h"
#include "core/reflection/ClassDeclaration.h"
#include "ui/messagebox/MessageBoxResult.h"

namespace ui {

struct MessageBoxItem;

// The bindable data behind every box of the registry: the texts and names its widgets
// show, and a Yes and a No command that report the pressed button to the registry.
class MessageBoxViewModel : public binding::BindableObject {
public:
    DECLARE_PROPERTIES(MessageBoxViewModel, binding::BindableObject) {
        CORE_PROPERTY(TitleText);
        CORE_PROPERTY(MessageText);
        CORE_PROPERTY(YesText);
        CORE_PROPERTY(NoText);
        CORE_PROPERTY(FrameBgName);
        CORE_PROPERTY(IconBgName);
        CORE_PROPERTY(IconName);
        CORE_PROPERTY(Level);
        CORE_PROPERTY(Count);
        CORE_PROPERTY(IconObjectName);
        CORE_PROPERTY(IconObjectDesc);
        CORE_PROPERTY(ClickYesButton);
        CORE_READONLY_PROPERTY(YesCommand);
        CORE_READONLY_PROPERTY(NoCommand);
    }
    BINDABLE_PROPERTY(std::string, TitleText);
    BINDABLE_PROPERTY(std::string, MessageText);
    BINDABLE_PROPERTY(std::string, YesText);
    BINDABLE_PROPERTY(std::string, NoText);
    BINDABLE_PROPERTY(std::string, FrameBgName);
    BINDABLE_PROPERTY(std::string, IconBgName);
    BINDABLE_PROPERTY(std::string, IconName);
    BINDABLE_PROPERTY(std::string, Level);
    BINDABLE_PROPERTY(std::string, Count);
    BINDABLE_PROPERTY(std::string, IconObjectName);
    BINDABLE_PROPERTY(std::string, IconObjectDesc);
    BINDABLE_PROPERTY(int32_t, ClickYesButton);

public:
    // The registry's closing step; a delegate, so a destroyed registry is never called.
    using ClosingHandler = core::Delegate<void(MessageBoxItem*, MessageBoxResult)>;

    MessageBoxViewModel();

    const std::shared_ptr<binding::ICommand>& YesCommand() const { return yesCommand_; }
    const std::shared_ptr<binding::ICommand>& NoCommand() const { return noCommand_; }

    // Yes can run while this holds: no VerifyConfirm, or VerifyConfirm's answer.
    bool VerifyIsCanClick() const { return !VerifyConfirm || VerifyConfirm(); }

    ClosingHandler ClosingCallback;
    MessageBoxItem* owner = nullptr;
    std::function<bool()> VerifyConfirm;

private:
    void ClickYes();
    void ClickNo();
    void Report(MessageBoxResult result) const;

    std::shared_ptr<binding::ICommand> yesCommand_;
    std::shared_ptr<binding::ICommand> noCommand_;
};

}  // namespace ui

CORE_TYPE_NAME(ui::MessageBoxViewModel, "MessageBoxViewModel");
