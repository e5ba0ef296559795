#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "ui/messagebox/MessageBoxArgs.h"
#include "ui/messagebox/MessageBoxItem.h"
#include "ui/screen/ListStack.h"

namespace ui {

// Opens and closes the dialogs of a scene by name. A box is a panel of the screen manager
// that the registry also knows: per box a generic view model, the result callback of the
// current opening and open and close callbacks; a stack of the names opened and not yet
// closed; the name opened last; and a queue of boxes opened one at a time by priority.
//
// Result callbacks close their own box (Close or ClosePending): Yes and No only close the
// panel and report.
class ScreenManagerEx;

class MessageBoxManager : public engine::Component {
public:
    using Callback = CallbackList::Handler;

    // Results of the back key's box step.
    static constexpr int BoxHandled = 0;
    static constexpr int NoBoxOpen = 1;
    static constexpr int BoxIgnoresBack = 2;

    // Scene data.
    std::vector<engine::Ref<engine::GameObject>> messageBoxList;
    bool pasue = false;  // holds the queue

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("messageBoxList", &MessageBoxManager::messageBoxList),
                               engine::Field("pasue", &MessageBoxManager::pasue));
    }

    // The recorded registry while it lives, else the first one in the scene (then
    // recorded); logs "Can not find MessageBoxManager instance" and gives nullptr when there
    // is none.
    static MessageBoxManager* Instance();

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void Open(const std::string& name, MessageBoxArgsPtr args = nullptr);
    void Close(const std::string& name, bool isCallback);
    void ClosePending(const std::string& name, bool isCallback);
    void CloseCurrentMessagebox(bool isCallback);
    // An empty name is ignored.
    void PendingOpen(const std::string& name, MessageBoxArgsPtr args, int priority = 0);
    void ClearPendingOpen() { messageBoxPendingList_.clear(); }

    const std::string& CurrentOpenMSG() const { return currentOpenMSG_; }
    const ListStack<std::string>& MsgboxNameStack() const { return msgboxNameStack_; }
    const std::vector<MessageBoxPendingItem>& PendingList() const { return messageBoxPendingList_; }
    const MessageBoxPendingItem* CurrentPending() const {
        return curPendingMsgBoxItem_ ? &*curPendingMsgBoxItem_ : nullptr;
    }
    // The box's record; nullptr for an unregistered name.
    MessageBoxItem* FindBox(std::string_view name);

    void RegisterStateEvent(const std::string& name, const Callback& open, const Callback& close);
    void UnregisterStateEvent(const std::string& name, const Callback& open, const Callback& close);

    // The back key.
    bool CheckMessageBoxSupportPhysicExit(const std::string& name);
    bool TryDoPhysicExit(const std::string& name);
    int PhysicExitCurrentMessageBox();

    // Yes or No from a box's view model.
    void ClosingMessageBox(MessageBoxItem* owner, MessageBoxResult result);

private:
    void ConnectViewModels();
    // The record, or nullptr after the error "Invalid message box name <name>".
    MessageBoxItem* RequireBox(const std::string& name);
    void OpenPanel(const MessageBoxItem& box);
    void ClosePanel(const MessageBoxItem& box);
    void OpenNextPending();
    // The record, or nullptr after the error "Unknown panel state <name>".
    MessageBoxItem* BoxForRegistration(const std::string& name);
    // A back-key question about the box's panel, put to the screen manager.
    bool AskBoxPanel(const std::string& name,
                     bool (ScreenManagerEx::*question)(const std::string&));

    static inline engine::Ref<MessageBoxManager> instance_;

    std::vector<std::unique_ptr<MessageBoxItem>> boxes_;
    std::unordered_map<std::string, MessageBoxItem*> nameDictionary_;
    ListStack<std::string> msgboxNameStack_;
    std::string currentOpenMSG_;
    std::vector<MessageBoxPendingItem> messageBoxPendingList_;
    std::optional<MessageBoxPendingItem> curPendingMsgBoxItem_;
};

}  // namespace ui
