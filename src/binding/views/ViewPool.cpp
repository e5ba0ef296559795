/*
 * Keeps a queue of inactive views, so that showing an item can reuse an object instead of
 * instantiating one. Awake fills the queue, GetViewItem takes from its front and ReleaseViewItem
 * adds at its back. The queue holds weak references, so an entry may have died while waiting.
 */
#include "binding/views/ViewPool.h"

#include "engine/object/Transform.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/Instantiate.h"
#include "engine/system/Log.h"

namespace binding {

void ViewPool::Awake() {
    freeObjects_.clear();
    for (int32_t i = 0; i < preloadCount; ++i) {
        engine::GameObject* view = MakeView();
        // Without a template every further try would fail too, so the loop stops after one logged
        // error.
        if (!view)
            break;
        view->SetActive(false);
        view->GetTransform().SetParent(&GetTransform(), false);
        freeObjects_.emplace_back(view);
    }
}

engine::GameObject* ViewPool::MakeView() {
    if (!itemPrefab) {
        engine::Log::Error("ViewPool has no itemPrefab", this);
        return nullptr;
    }
    return &engine::Instantiate(*itemPrefab);
}

// A reused view is still parented under the pool, so the caller has to place it just like a new
// one.
engine::GameObject* ViewPool::GetViewItem() {
    while (!freeObjects_.empty()) {
        engine::GameObject* view = freeObjects_.front().Get();
        freeObjects_.pop_front();
        if (!view)
            continue;  // destroyed while it waited
        view->SetActive(true);
        return view;
    }
    return MakeView();
}

void ViewPool::ReleaseViewItem(engine::GameObject& view) {
    // Entries whose view was destroyed count as well until GetViewItem discards them. A capacity
    // of 0 destroys each released view.
    if (static_cast<int32_t>(freeObjects_.size()) >= poolCapacity) {
        engine::Lifecycle::Destroy(view);
        return;
    }
    view.SetActive(false);
    view.GetTransform().SetParent(&GetTransform(), false);
    freeObjects_.emplace_back(&view);
}

void ViewPool::ResetName(engine::GameObject& view) const {
    if (itemPrefab)
        view.SetName(itemPrefab->Name() + "(Cached)");
}

}  // namespace binding
