#include "ui/toast/ToastController.h"

#include "binding/BindUtility.h"
#include "engine/time/Time.h"
#include "platform/SceneInstance.h"

namespace ui {

ToastController* ToastController::Instance() {
    return platform::FindRecordedInstance(instance_, "Can not find ToastController instance");
}

void ToastController::Awake() {
    SetItemList(std::make_shared<binding::ObservableList<ItemPointer>>());
    pendingItemList_.clear();
    instance_ = this;
}

void ToastController::Start() {
    binding::BindUtility::AddSource(core::ObjectHandle(this), std::string(BindingName));
}

void ToastController::OnDestroy() {
    binding::BindUtility::RemoveSource(core::ObjectHandle(this));
    if (ItemList())
        ItemList()->Clear();
    pendingItemList_.clear();
    if (instance_ == this)
        instance_.Reset();
}

void ToastController::Show(const std::string& text) {
    if (text.empty() || duration <= 0 || !ItemList())
        return;
    auto item = std::make_shared<ToastItemModel>();
    item->SetItemText(text);
    item->timer = duration;
    ItemList()->Add(item);
}

void ToastController::Update() {
    if (!ItemList())
        return;
    const float delta = engine::Time::DeltaTime();
    for (int32_t i = 0; i < ItemList()->Count(); ++i) {
        const ItemPointer& item = (*ItemList())[i];
        item->timer -= delta;
        if (item->timer < 0)
            pendingItemList_.push_back(item);
    }
    for (const ItemPointer& item : pendingItemList_)
        ItemList()->Remove(item);
    pendingItemList_.clear();
}

}  // namespace ui
