#include "ui/toast/ToastViewModel.h"

#include <algorithm>

#include "binding/BindUtility.h"
#include "core/Utils.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/Log.h"
#include "ui/menu/ScreenPanelsContainer.h"
#include "ui/messagebox/MessageBoxManager.h"

namespace ui {

namespace {

const std::string BoxName(ToastViewModel::BindingName);

bool Queued(const MessageBoxManager& boxes) {
    const auto& queue = boxes.PendingList();
    return std::any_of(queue.begin(), queue.end(), [](const MessageBoxPendingItem& item) {
        return item.messageBoxName == BoxName;
    });
}

}  // namespace

ToastViewModel* ToastViewModel::Instance() {
    if (instance_)
        return instance_.Get();
    if (auto* found = engine::FindObjectOfType<ToastViewModel>(true)) {
        instance_ = found;
        return found;
    }
    engine::Log::Warning("Can not find ToastViewModel instance");
    return nullptr;
}

void ToastViewModel::Awake() {
    instance_ = this;
}

void ToastViewModel::Start() {
    binding::BindUtility::AddSource(core::ObjectHandle(this), std::string(BindingName));
    published_ = true;
}

void ToastViewModel::OnDisable() {
    if (instance_ == this)
        instance_.Reset();
}

void ToastViewModel::OnDestroy() {
    StopClose();
    if (published_)
        binding::BindUtility::RemoveSource(core::ObjectHandle(this));
    if (watching_)
        if (MessageBoxManager* boxes = MessageBoxManager::Instance())
            boxes->UnregisterStateEvent(BoxName, {this, &ToastViewModel::OnBoxOpened},
                                        {this, &ToastViewModel::OnBoxClosed});
}

void ToastViewModel::WatchBox() {
    if (watching_)
        return;
    if (MessageBoxManager* boxes = MessageBoxManager::Instance()) {
        boxes->RegisterStateEvent(BoxName, {this, &ToastViewModel::OnBoxOpened},
                                  {this, &ToastViewModel::OnBoxClosed});
        watching_ = true;
    }
}

void ToastViewModel::ShowText(const std::string& text, bool inGame) {
    WatchBox();
    MessageBoxManager* boxes = MessageBoxManager::Instance();
    // The close timer starts when the box really opens, so a toast queued behind another
    // box still shows for its whole time.
    if (boxes && !boxOpen_ && !Queued(*boxes))
        boxes->PendingOpen(BoxName, ScreenPanelsContainer::DummyMsgBoxArgs(), 0);
    SetInGame(inGame);
    SetDescription(text);
    generalPopEvent_->ResetTrigger();
    generalPopEvent_->SetTrigger();
    if (boxOpen_)
        ScheduleClose();
}

void ToastViewModel::OnBoxOpened() {
    boxOpen_ = true;
    ScheduleClose();
}

void ToastViewModel::OnBoxClosed() {
    boxOpen_ = false;
    StopClose();
}

void ToastViewModel::ScheduleClose() {
    StopClose();
    const int milliseconds = static_cast<int>(duration * 1000.0f);
    closeTask_ = core::Utils::DelayCallBack(
        [this] {
            closeTask_ = {};
            if (MessageBoxManager* boxes = MessageBoxManager::Instance())
                boxes->ClosePending(BoxName, true);
        },
        milliseconds);
}

void ToastViewModel::StopClose() {
    core::Utils::StopDelayBack(closeTask_);
}

}  // namespace ui
