/*
 * Finds a view pool by its template or by its object's name and passes view requests on to it.
 * Awake fills both lookup tables from the pools list, so lookups made earlier find nothing. The
 * tables hold weak references: a pool destroyed later is reported like one that was never
 * registered.
 */
#include "binding/views/ViewPoolManager.h"

#include "core/Format.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/Log.h"

namespace binding {

namespace {

engine::Ref<ViewPoolManager>& RegisteredInstance() {
    // A function-local static is constructed on first use, so it does not depend on the
    // initialization order of other statics.
    static engine::Ref<ViewPoolManager> instance;
    return instance;
}

}  // namespace

ViewPoolManager* ViewPoolManager::Instance() {
    if (ViewPoolManager* registered = RegisteredInstance().Get())
        return registered;
    // A manager found by search is not registered here, so the search repeats on each call until
    // some manager's Awake registers itself.
    if (ViewPoolManager* found = engine::FindObjectOfType<ViewPoolManager>())
        return found;
    engine::Log::Warning("Can not find ViewPoolManager instance");
    return nullptr;
}

void ViewPoolManager::Awake() {
    RegisteredInstance() = this;
    for (const engine::Ref<ViewPool>& ref : pools) {
        ViewPool* pool = ref.Get();
        if (!pool)
            continue;
        if (const engine::GameObject* itemTemplate = pool->itemPrefab.Get()) {
            // try_emplace leaves an existing entry alone. If two pools share a template, the
            // template leads to the first, while the second can still be found by its own name. A
            // pool without a template is registered by name only.
            if (!poolDictionary_.try_emplace(itemTemplate, pool).second)
                engine::Log::Error(
                    core::Format("Duplicate prefab {0} in ViewPoolManager", itemTemplate->Name()),
                    this);
        }
        // The name is read once, here; renaming the pool's object later does not change its key.
        const std::string& name = pool->GetGameObject().Name();
        if (!poolNameDictionary_.try_emplace(name, pool).second)
            engine::Log::Error(core::Format("Duplicate pool name {0} in ViewPoolManager", name),
                               this);
    }
}

void ViewPoolManager::OnDisable() {
    // Another manager may have woken since and taken the place; its registration must survive this
    // one being disabled.
    if (RegisteredInstance().Get() == this)
        RegisteredInstance() = nullptr;
}

ViewPool* ViewPoolManager::GetPool(const engine::GameObject& itemTemplate) const {
    if (auto found = poolDictionary_.find(&itemTemplate); found != poolDictionary_.end())
        if (ViewPool* pool = found->second.Get())
            return pool;
    engine::Log::Warning(core::Format("Unregistered prefab {0}", itemTemplate.Name()), this);
    return nullptr;
}

ViewPool* ViewPoolManager::GetPool(std::string_view name) const {
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    if (auto found = poolNameDictionary_.find(name); found != poolNameDictionary_.end())
        if (ViewPool* pool = found->second.Get())
            return pool;
    engine::Log::Warning(core::Format("Unregistered prefab {0}", name), this);
    return nullptr;
}

engine::GameObject* ViewPoolManager::GetViewItem(std::string_view name) const {
    ViewPool* pool = GetPool(name);
    return pool ? pool->GetViewItem() : nullptr;
}

// Without a pool the view is left as it is, neither queued nor destroyed, and GetPool has logged
// the warning.
void ViewPoolManager::RelaseViewItem(std::string_view name, engine::GameObject& view) const {
    if (ViewPool* pool = GetPool(name))
        pool->ReleaseViewItem(view);
}

}  // namespace binding
