/*
 * Turns the views of a bound collection into items that fly to slots, one at a time or all
 * together. The collection binding asks for views through CreateViewItem, which queues each fly
 * item and raises addFlyItemFlag_; Update does nothing until that flag is up. It then hands the
 * queue to one of two start routines, and both end in Launch, which shows the item and picks its
 * slot. ReleaseViewItem resets the queue, the flag and the slot counter together.
 */
#include "ui/binders/CollectionFlyBinder.h"

#include "binding/views/ViewPoolManager.h"
#include "core/Format.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/Instantiate.h"
#include "engine/system/Log.h"
#include "engine/ui/LayoutRebuilder.h"

namespace ui {

void CollectionFlyBinder::Start() {
    flyItems_.clear();
    addFlyItemFlag_ = false;
    // Leaving here keeps bindingList_ empty, which is how OnDestroy knows there is nothing to
    // remove.
    if (!viewTemplate || !viewTemplate->GetComponent<binding::IDataContext>()) {
        engine::Log::Error("ViewTemplate need IDataContext component", &GetGameObject());
        return;
    }
    // The pool is looked up before the binding is added, so views requested through the binding
    // can already come from it. Without a pool, CreateViewItem copies the template and
    // ReleaseViewItem destroys the view.
    if (usePool)
        if (binding::ViewPoolManager* manager = binding::ViewPoolManager::Instance())
            viewPool_ = manager->GetPool(viewTemplate->GetGameObject());
    collectionBinding_ = std::make_shared<binding::CollectionBinding>(collectionPath, this);
    bindingList_.push_back(collectionBinding_);
    dataContext_ = binding::BindingUtility::AddBinding(bindingList_, GetTransform());
}

void CollectionFlyBinder::OnDestroy() {
    if (!bindingList_.empty())
        binding::BindingUtility::RemoveBinding(bindingList_, dataContext_);
}

engine::GameObject* CollectionFlyBinder::CreateViewItem() {
    engine::GameObject* view = nullptr;
    if (binding::ViewPool* pool = viewPool_.Get()) {
        view = pool->GetViewItem();
    } else if (viewTemplate) {
        view = &engine::Instantiate(viewTemplate->GetGameObject());
        if (view->ActiveSelf())
            view->SetActive(false);
    }
    if (!view)
        return nullptr;
    // A view without a CollectionFlyItem is still parented and returned, but it takes no place in
    // the queue and so no slot.
    if (auto* item = view->GetComponent<CollectionFlyItem>())
        flyItems_.emplace_back(item);
    addFlyItemFlag_ = true;
    view->GetTransform().SetParent(container.Get(), false);
    return view;
}

void CollectionFlyBinder::ReleaseViewItem(engine::GameObject& view) {
    if (binding::ViewPool* pool = viewPool_.Get())
        pool->ReleaseViewItem(view);
    else
        engine::Lifecycle::Destroy(view);
    flyItems_.clear();
    addFlyItemFlag_ = false;
    currentIndex_ = 0;
}

void CollectionFlyBinder::Update() {
    if (!addFlyItemFlag_)
        return;
    if (useQueue)
        StartNextQueued();
    else
        StartAllQueued();
}

// Starts at most one item per frame. With three queued items, three passes use slots 0, 1 and 2,
// and the next pass finds the queue empty, lowers the flag and puts the counter back to 0.
// currentFlyItem_ is kept then, so a later batch still waits for the last flight to end.
void CollectionFlyBinder::StartNextQueued() {
    if (flyItems_.empty()) {
        addFlyItemFlag_ = false;
        currentIndex_ = 0;
        return;
    }
    // An item destroyed in flight gives null here and does not block the queue.
    CollectionFlyItem* current = currentFlyItem_.Get();
    if (current && !current->FlyDown())
        return;
    engine::Ref<CollectionFlyItem> next = flyItems_.front();
    flyItems_.pop_front();
    // One that does not fly never reports FlyDown, so it holds up nothing.
    if (next && Launch(*next, static_cast<size_t>(currentIndex_)))
        currentFlyItem_ = next;
    else
        currentFlyItem_ = nullptr;
    // The counter moves on even when the entry was gone or had no slot, so later items keep their
    // own slots.
    ++currentIndex_;
}

void CollectionFlyBinder::StartAllQueued() {
    if (layoutGroup) {
        // With 3 items and 5 slots, slots 3 and 4 are hidden. This comes before the rebuild so
        // that the layout is computed without them, and the rebuild comes before Launch, which
        // reads the slot positions.
        for (size_t i = flyItems_.size(); i < flyConfig.size(); ++i)
            if (engine::Transform* slot = flyConfig[i].Get())
                slot->GetGameObject().SetActive(false);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&layoutGroup->GetTransform()))
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    for (size_t i = 0; i < flyItems_.size(); ++i)
        if (CollectionFlyItem* item = flyItems_[i].Get())
            Launch(*item, i);
    addFlyItemFlag_ = false;
}

bool CollectionFlyBinder::Launch(CollectionFlyItem& item, size_t index) {
    // Shown before the slot is checked, so an item without a slot is still visible.
    item.GetGameObject().SetActive(true);
    engine::Transform* slot = index < flyConfig.size() ? flyConfig[index].Get() : nullptr;
    if (!slot) {
        engine::Log::Warning(
            core::Format("CollectionFlyBinder: no flyConfig slot {0} for item {1}; "
                         "it stays where it is",
                         static_cast<int32_t>(index), item.GetGameObject().Name()),
            this);
        return false;
    }
    item.DoFly(slot->Position());
    return true;
}

}  // namespace ui
