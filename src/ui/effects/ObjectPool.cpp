/*
 * Recycles objects per template. Registering a template stores a shared configuration, creates its
 * holder and preloads free instances; GetFreeObject takes from that configuration's queue and
 * SetFreeObject finds the way back through a record made when the instance was created. References
 * turn null when their object is destroyed, so queues and records are purged before use, and
 * entries keyed by address are checked against the live reference. Releasing a template moves its
 * free instances to a queue that Update drains.
 */
#include "ui/effects/ObjectPool.h"

#include <algorithm>
#include <stdexcept>

#include "core/Format.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/Instantiate.h"
#include "engine/system/Log.h"
#include "ui/RequiredReference.h"
#include "ui/effects/PoolInterfaces.h"

namespace ui {

namespace {

bool IsIn(const std::deque<engine::Ref<engine::GameObject>>& queue,
          const engine::GameObject& object) {
    return std::any_of(
        queue.begin(), queue.end(),
        [&](const engine::Ref<engine::GameObject>& free) { return free == &object; });
}

}  // namespace

// ---- PrefabConfig ----

void ObjectPool::PrefabConfig::Preload() {
    for (int32_t i = 0; i < preloadNumber; ++i)
        AddInstance();
}

// The new instance goes into the free queue, so callers take it from there and use the result only
// to learn whether one was made. Null means the owner or the template is gone.
engine::GameObject* ObjectPool::PrefabConfig::AddInstance() {
    ObjectPool* pool = owner.Get();
    const engine::GameObject* source = prefab.Get();
    if (!pool || !source)
        return nullptr;
    engine::GameObject& instance = engine::Instantiate(*source);
    pool->RecordInstance(instance, *this);
    SetPooledObject(instance);
    return &instance;
}

// Run before the queue is measured or read, so that capacity and emptiness are judged on living
// instances.
void ObjectPool::PrefabConfig::ForgetDestroyed() {
    std::erase_if(freeQueue, [](const engine::Ref<engine::GameObject>& free) { return !free; });
}

int32_t ObjectPool::PrefabConfig::FreeCount() {
    ForgetDestroyed();
    return static_cast<int32_t>(freeQueue.size());
}

void ObjectPool::PrefabConfig::SetPooledObject(engine::GameObject& instance) {
    ForgetDestroyed();
    // Queuing an instance twice would hand the same object to two callers.
    if (IsIn(freeQueue, instance))
        return;
    // With a capacity of 3 and three already free, a fourth is destroyed.
    if (poolCapacity != 0 && static_cast<int32_t>(freeQueue.size()) >= poolCapacity) {
        engine::Lifecycle::Destroy(instance);
        return;
    }
    instance.SetActive(false);
    engine::Transform& transform = instance.GetTransform();
    transform.SetParent(parentNode ? &parentNode->GetTransform() : nullptr, false);
    transform.SetLocalPosition(engine::Vector3::Zero());
    transform.SetPosition(engine::Vector3::Zero());
    freeQueue.emplace_back(instance);
}

engine::GameObject* ObjectPool::PrefabConfig::GetPooledObject() {
    ForgetDestroyed();
    if (freeQueue.empty()) {
        // Growth also passes through the free queue, so a new instance is handed out in the same
        // state as a reused one.
        if (!willGrow || !AddInstance())
            return nullptr;
        ForgetDestroyed();  // a new instance may destroy itself while it wakes
        if (freeQueue.empty())
            return nullptr;
    }
    engine::GameObject* instance = freeQueue.front().Get();
    freeQueue.pop_front();
    instance->GetTransform().SetParent(nullptr, false);
    return instance;
}

// Affects free instances only; those handed out stay alive and recorded.
void ObjectPool::PrefabConfig::ReleaseAllInstance() {
    for (const engine::Ref<engine::GameObject>& free : freeQueue)
        if (engine::GameObject* instance = free.Get())
            engine::Lifecycle::Destroy(*instance);
    freeQueue.clear();
    hasCleared = true;
}

// ---- ObjectPool ----

void ObjectPool::Awake() {
    releaseQueue_.clear();
    instanceDictionary_.clear();
    prefabDictionary_.clear();
    for (std::size_t i = 0; i < prefabConfigList.size(); ++i) {
        if (!prefabConfigList[i].prefab) {
            LogMissingReference(*this, core::TypeName<ObjectPool>(),
                                core::Format("prefabConfigList[{0}].prefab", i));
            continue;
        }
        // The pool works on a shared copy, so queues and holders never appear in the configured
        // list. RecordInstance needs shared ownership for shared_from_this.
        Register(std::make_shared<PrefabConfig>(prefabConfigList[i]));
    }
}

// References that died while waiting are skipped without using up the frame: with two dead ones
// before a live one, the live one still goes now.
void ObjectPool::Update() {
    while (!releaseQueue_.empty()) {
        engine::Ref<engine::GameObject> first = releaseQueue_.front();
        releaseQueue_.pop_front();
        if (engine::GameObject* instance = first.Get()) {
            engine::Lifecycle::Destroy(*instance);
            return;
        }
    }
}

void ObjectPool::RegisterPrefab(engine::GameObject* prefab, int32_t preloadNumber, bool willGrow,
                                int32_t capacity) {
    if (!prefab) {
        engine::Log::Error("ObjectPool.RegisterPrefab: no template given", this);
        return;
    }
    auto config = std::make_shared<PrefabConfig>();
    config->prefab = prefab;
    config->preloadNumber = preloadNumber;
    config->willGrow = willGrow;
    config->poolCapacity = capacity;
    Register(std::move(config));
}

void ObjectPool::Register(std::shared_ptr<PrefabConfig> config) {
    engine::GameObject* node = Required(freeNode, *this, "freeNode");
    if (!node)
        return;
    const engine::GameObject* prefab = config->prefab.Get();
    // Checked before anything is stored or created, so a duplicate leaves the existing
    // configuration as it was.
    if (CheckPrefabInPool(prefab))
        throw std::invalid_argument(core::Format(
            "An item with the same key has already been added. Key: {0}", prefab->Name()));
    config->owner = this;
    // Assignment rather than insertion, so a stale entry under a reused address is replaced.
    prefabDictionary_[prefab] = config;
    engine::GameObject& holder = engine::GameObject::Create(prefab->Name());
    holder.GetTransform().SetParent(&node->GetTransform(), false);
    holder.GetTransform().SetLocalPosition(engine::Vector3::Zero());
    config->parentNode = holder;
    // Preloading comes last: AddInstance makes nothing without an owner, and new instances are
    // placed under parentNode.
    config->Preload();
}

ObjectPool::PrefabConfig* ObjectPool::Config(const engine::GameObject* prefab) const {
    auto found = prefabDictionary_.find(prefab);
    // A stale entry (its template destroyed, the address reused) names nothing.
    if (found == prefabDictionary_.end() || found->second->prefab != prefab)
        return nullptr;
    return found->second.get();
}

bool ObjectPool::CheckPrefabInPool(const engine::GameObject* prefab) const {
    return prefab && Config(prefab);
}

engine::GameObject* ObjectPool::GetFreeObject(engine::GameObject* prefab) {
    if (!prefab) {
        engine::Log::Error("ObjectPool.GetFreeObject: no template given", this);
        return nullptr;
    }
    if (!CheckPrefabInPool(prefab)) {
        // Drops a stale entry left under this address, if there is one, before registering the
        // template.
        prefabDictionary_.erase(prefab);
        RegisterPrefab(prefab, 1, true, 3);
    }
    // Looked up again because registration stores nothing when freeNode is missing; the result is
    // then null.
    PrefabConfig* config = Config(prefab);
    return config ? config->GetPooledObject() : nullptr;
}

void ObjectPool::SetFreeObject(engine::GameObject* instance) {
    if (!instance)
        return;
    // The address alone is not proof that the pool made this object, so the record's own reference
    // must match as well.
    if (auto found = instanceDictionary_.find(instance); found != instanceDictionary_.end()) {
        if (found->second.instance == instance) {
            found->second.config->SetPooledObject(*instance);
            return;
        }
        instanceDictionary_.erase(found);  // a destroyed instance's address, reused
    }
    auto recyclables = instance->GetComponentsInChildren<IRecyclableInstance>(true);
    if (recyclables.empty()) {
        engine::Lifecycle::Destroy(*instance);
        return;
    }
    for (IRecyclableInstance* recyclable : recyclables)
        recyclable->DeActiveInstance();
}

void ObjectPool::ReleaseInstance(const engine::GameObject* prefab) {
    PrefabConfig* config = Config(prefab);
    if (!config)
        return;
    for (const engine::Ref<engine::GameObject>& free : config->freeQueue)
        if (free)
            releaseQueue_.push_back(free);
    // The free instances now belong to the release queue. The dictionary entry is erased last
    // because config must not be used after its owner may have gone.
    config->freeQueue.clear();
    prefabDictionary_.erase(prefab);
}

void ObjectPool::RecordInstance(engine::GameObject& instance, PrefabConfig& config) {
    // Purging on each new record keeps dead entries from piling up and from holding configurations
    // that nothing else uses.
    ForgetDestroyedInstances();
    instanceDictionary_[&instance] = InstanceRecord{instance, config.shared_from_this()};
}

void ObjectPool::ForgetDestroyedInstances() {
    std::erase_if(instanceDictionary_, [](const auto& entry) { return !entry.second.instance; });
}

}  // namespace ui
