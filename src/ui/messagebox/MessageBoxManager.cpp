/*
 * Opens, closes and queues dialogs by the name of their panel. Awake builds one record per panel
 * and connects a view model to it; Open fills that view model, has the screen manager show the
 * panel and pushes the name on a stack. Yes and No come back through ClosingMessageBox, which
 * hides the panel and calls the result callback, while Close takes the name off the stack. Update
 * starts the next queued box when none is current, and ClosePending ends the current one so that
 * the queue can move on.
 */
#include "ui/messagebox/MessageBoxManager.h"

#include <algorithm>
#include <stdexcept>

#include "binding/IDataContext.h"
#include "core/Format.h"
#include "engine/system/Log.h"
#include "platform/SceneInstance.h"
#include "ui/screen/ScreenManagerEx.h"

namespace ui {

namespace {

// Callers test for nullptr: without a screen manager no panel is shown or hidden, but the stack
// and the callbacks still proceed.
ScreenManagerEx* Screens(const engine::Object* context) {
    ScreenManagerEx* screens = ScreenManagerEx::Instance();
    if (!screens)
        engine::Log::Error("Can not find ScreenManagerEx instance", context);
    return screens;
}

// Empty values are written too, so nothing of the previous opening shows through. An empty
// VerifyConfirm leaves Yes enabled.
void FillTexts(MessageBoxViewModel& vm, const MessageBoxArgs& args) {
    vm.SetTitleText(args.titleText);
    vm.SetMessageText(args.messageText);
    vm.SetYesText(args.yesText);
    vm.SetNoText(args.noText);
    vm.SetFrameBgName(args.frameBgName);
    vm.SetIconBgName(args.iconBgName);
    vm.SetIconName(args.iconName);
    vm.SetLevel(args.level);
    vm.SetCount(args.count);
    vm.SetIconObjectName(args.iconObjectName);
    vm.SetIconObjectDesc(args.iconObjectDesc);
    vm.VerifyConfirm = args.VerifyConfirm;
}

}  // namespace

MessageBoxManager* MessageBoxManager::Instance() {
    return platform::FindRecordedInstance(instance_, "Can not find MessageBoxManager instance");
}

void MessageBoxManager::Awake() {
    instance_ = this;
    messageBoxPendingList_.clear();
    msgboxNameStack_.Clear();
    // A separate pass, so the panels are already hidden if the next one throws on a duplicate
    // name.
    for (const auto& panel : messageBoxList)
        if (panel)
            panel->SetActive(false);
    for (const auto& panel : messageBoxList) {
        if (!panel) {
            engine::Log::Warning("A message box panel is missing", this);
            continue;
        }
        auto box = std::make_unique<MessageBoxItem>();
        box->panel = panel;
        box->viewModel = std::make_shared<MessageBoxViewModel>();
        if (!nameDictionary_.emplace(panel->Name(), box.get()).second)
            throw std::invalid_argument(core::Format(
                "An item with the same key has already been added. Key: {0}", panel->Name()));
        // Only the unique_ptr moves when the vector grows. The record keeps its address, which the
        // map and the view model's owner rely on.
        boxes_.push_back(std::move(box));
    }
    ConnectViewModels();
}

void MessageBoxManager::ConnectViewModels() {
    for (const auto& box : boxes_) {
        auto* context = box->panel ? box->panel->GetComponent<binding::IDataContext>() : nullptr;
        // A box without one shows nothing; the boxes after it are still connected.
        if (!context) {
            engine::Log::Error("MessageBox need data context", box->panel.Get());
            continue;
        }
        context->SetSource(core::ObjectHandle(box->viewModel));
        box->viewModel->ClosingCallback =
            MessageBoxViewModel::ClosingHandler(this, &MessageBoxManager::ClosingMessageBox);
        // Handed back with the result, so one handler can tell which box answered.
        box->viewModel->owner = box.get();
    }
}

void MessageBoxManager::OnDisable() {
    // A manager disabled after another one has recorded itself must not wipe that record.
    if (instance_ == this)
        instance_.Reset();
}

MessageBoxItem* MessageBoxManager::FindBox(std::string_view name) {
    auto it = nameDictionary_.find(std::string(name));
    return it == nameDictionary_.end() ? nullptr : it->second;
}

MessageBoxItem* MessageBoxManager::RequireBox(const std::string& name) {
    MessageBoxItem* box = FindBox(name);
    if (!box)
        engine::Log::Error("Invalid message box name " + name, this);
    return box;
}

void MessageBoxManager::OpenPanel(const MessageBoxItem& box) {
    if (ScreenManagerEx* screens = Screens(this); screens && box.panel)
        screens->OpenPanel(box.panel->Name());
}

void MessageBoxManager::ClosePanel(const MessageBoxItem& box) {
    if (ScreenManagerEx* screens = Screens(this); screens && box.panel)
        screens->ClosePanel(box.panel->Name());
}

// Without args the box keeps its earlier texts and result callback. Open callbacks run with the
// texts filled but before the panel is shown. Opening a name twice pushes it twice, so it takes
// two closes to leave the stack.
void MessageBoxManager::Open(const std::string& name, MessageBoxArgsPtr args) {
    MessageBoxItem* box = RequireBox(name);
    if (!box)
        return;
    if (args) {
        box->resultCallback = args->resultCallback;
        FillTexts(*box->viewModel, *args);
    }
    currentOpenMSG_ = name;
    box->OpenState.Invoke();
    OpenPanel(*box);
    msgboxNameStack_.Push(name);
}

void MessageBoxManager::Close(const std::string& name, bool isCallback) {
    MessageBoxItem* box = RequireBox(name);
    if (!box)
        return;
    // Dropped before it runs, so a callback that closes its own box is not told twice.
    if (isCallback && box->resultCallback) {
        const auto callback = std::move(box->resultCallback);
        box->resultCallback = nullptr;
        callback(MessageBoxResult::Cancel);
    }
    box->CloseState.Invoke();
    currentOpenMSG_.clear();
    ClosePanel(*box);
    if (msgboxNameStack_.Empty())
        return;
    // Boxes are expected to close in reverse order of opening; only the top name is popped.
    if (msgboxNameStack_.Peek() == name)
        msgboxNameStack_.Pop();
    else
        engine::Log::Warning("The message box is not on the top of the stack :" + name, this);
}

// The stored callback marks an unanswered opening: a second press finds none and returns, and a
// box opened without one stays up. Stack and queue are not touched here, so until the callback
// closes the box its name stays on the stack and a queued box holds up the queue.
void MessageBoxManager::ClosingMessageBox(MessageBoxItem* owner, MessageBoxResult result) {
    if (!owner || !owner->resultCallback)
        return;
    const auto callback = std::move(owner->resultCallback);
    // Cleared before the call, so a callback that reopens this box keeps the newly set one.
    owner->resultCallback = nullptr;
    ClosePanel(*owner);
    callback(result);
}

void MessageBoxManager::ClosePending(const std::string& name, bool isCallback) {
    Close(name, isCallback);
    // Tested after Close, whose callback may already have ended this item.
    if (!curPendingMsgBoxItem_ || curPendingMsgBoxItem_->messageBoxName != name)
        return;
    // The same box may be queued twice, so the name would not identify the entry. After
    // ClearPendingOpen there is none left to erase.
    const uint64_t serial = curPendingMsgBoxItem_->serial;
    auto it =
        std::find_if(messageBoxPendingList_.begin(), messageBoxPendingList_.end(),
                     [&](const MessageBoxPendingItem& item) { return item.serial == serial; });
    if (it != messageBoxPendingList_.end())
        messageBoxPendingList_.erase(it);
    curPendingMsgBoxItem_.reset();
}

void MessageBoxManager::CloseCurrentMessagebox(bool isCallback) {
    if (msgboxNameStack_.Empty())
        return;
    // A current queued box goes before the top of the stack, and ClosePending frees the queue for
    // the next one.
    if (curPendingMsgBoxItem_)
        ClosePending(curPendingMsgBoxItem_->messageBoxName, isCallback);
    else
        Close(msgboxNameStack_.Peek(), isCallback);
}

// Nothing opens here; the entry waits for an Update with pasue false and no current box.
void MessageBoxManager::PendingOpen(const std::string& name, MessageBoxArgsPtr args, int priority) {
    if (name.empty())
        return;
    static uint64_t nextSerial = 0;
    messageBoxPendingList_.push_back({name, std::move(args), priority, ++nextSerial});
}

void MessageBoxManager::Update() {
    if (!pasue)
        OpenNextPending();
}

void MessageBoxManager::OpenNextPending() {
    if (messageBoxPendingList_.empty() || curPendingMsgBoxItem_)
        return;
    // Stable, so equal priorities keep their queueing order: entries queued with 1, 0, 0 open as
    // second, third, first.
    std::stable_sort(messageBoxPendingList_.begin(), messageBoxPendingList_.end());
    // The entry stays in the list while its box is open; ClosePending removes it.
    curPendingMsgBoxItem_ = messageBoxPendingList_.front();
    // An open callback may end the item through ClosePending, so Open reads a copy that outlives
    // the reset.
    const MessageBoxPendingItem opening = *curPendingMsgBoxItem_;
    Open(opening.messageBoxName, opening.args);
}

MessageBoxItem* MessageBoxManager::BoxForRegistration(const std::string& name) {
    MessageBoxItem* box = FindBox(name);
    if (!box)
        engine::Log::Error("Unknown panel state " + name, this);
    return box;
}

void MessageBoxManager::RegisterStateEvent(const std::string& name, const Callback& open,
                                           const Callback& close) {
    if (MessageBoxItem* box = BoxForRegistration(name)) {
        box->OpenState.Add(open);
        box->CloseState.Add(close);
    }
}

void MessageBoxManager::UnregisterStateEvent(const std::string& name, const Callback& open,
                                             const Callback& close) {
    if (MessageBoxItem* box = BoxForRegistration(name)) {
        // An empty handler is skipped, so either one can be removed alone.
        if (open)
            box->OpenState.Remove(open);
        if (close)
            box->CloseState.Remove(close);
    }
}

bool MessageBoxManager::CheckMessageBoxSupportPhysicExit(const std::string& name) {
    return AskBoxPanel(name, &ScreenManagerEx::CheckPanelSupportPhysicExit);
}

bool MessageBoxManager::TryDoPhysicExit(const std::string& name) {
    return AskBoxPanel(name, &ScreenManagerEx::TryDoPhysicExit);
}

// The member pointer lets both back-key questions share the same checks. An unknown box, a lost
// panel or no screen manager answers false.
bool MessageBoxManager::AskBoxPanel(const std::string& name,
                                    bool (ScreenManagerEx::*question)(const std::string&)) {
    const MessageBoxItem* box = RequireBox(name);
    if (!box || !box->panel)
        return false;
    ScreenManagerEx* screens = Screens(this);
    return screens && (screens->*question)(box->panel->Name());
}

int MessageBoxManager::PhysicExitCurrentMessageBox() {
    if (msgboxNameStack_.Empty())
        return NoBoxOpen;
    // Copied, because the exit may close the box and drop the stored name.
    const std::string name =
        curPendingMsgBoxItem_ ? curPendingMsgBoxItem_->messageBoxName : msgboxNameStack_.Peek();
    if (!CheckMessageBoxSupportPhysicExit(name))
        return BoxIgnoresBack;
    TryDoPhysicExit(name);
    // Means that the key reached a box that supports it, whatever TryDoPhysicExit answered.
    return BoxHandled;
}

}  // namespace ui
