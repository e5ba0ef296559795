#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace ui {

// Keeps free instances of templates for reuse. A free instance is inactive, under its
// template's holder object (made under `freeNode` and named after the template) and in its
// free queue; a handed-out one is detached and the caller places it. An instance destroyed
// from outside leaves its free queue and is never handed out. Instances of a released
// template are destroyed one per frame. Registered as "ObjectPool".
class ObjectPool : public engine::Component {
public:
    struct PrefabConfig : std::enable_shared_from_this<PrefabConfig> {
        engine::Ref<engine::GameObject> prefab;
        int32_t preloadNumber = 20;
        // When the free queue is empty, make a new instance instead of giving none.
        bool willGrow = true;
        engine::Ref<engine::GameObject> parentNode;
        std::deque<engine::Ref<engine::GameObject>> freeQueue;
        engine::Ref<ObjectPool> owner;
        // The most free instances kept (0: no limit); one more given back is destroyed.
        int32_t poolCapacity = 0;
        bool hasCleared = false;

        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("prefab", &PrefabConfig::prefab),
                                   engine::Field("preloadNumber", &PrefabConfig::preloadNumber),
                                   engine::Field("willGrow", &PrefabConfig::willGrow),
                                   engine::Field("poolCapacity", &PrefabConfig::poolCapacity));
        }

        // `preloadNumber` new free instances.
        void Preload();
        // A new instance, recorded as the owner's and made free.
        engine::GameObject* AddInstance();
        // The oldest free instance, detached and still inactive; nullptr when none is free
        // and the pool may not grow.
        engine::GameObject* GetPooledObject();
        // Makes the instance free again (nothing when it already is); destroys it when the
        // free queue is full.
        void SetPooledObject(engine::GameObject& instance);
        // Destroys every free instance now.
        void ReleaseAllInstance();
        // Free instances still alive.
        int32_t FreeCount();

    private:
        void ForgetDestroyed();
    };

    std::vector<PrefabConfig> prefabConfigList;
    engine::Ref<engine::GameObject> freeNode;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("prefabConfigList", &ObjectPool::prefabConfigList),
                               engine::Field("freeNode", &ObjectPool::freeNode));
    }

    // Registers every entry of `prefabConfigList` in order; a template met twice throws
    // std::invalid_argument and the entries after it stay unregistered.
    void Awake() override;
    // Destroys the first instance waiting in the release queue.
    void Update() override;

    // A template registered twice throws std::invalid_argument and changes nothing.
    void RegisterPrefab(engine::GameObject* prefab, int32_t preloadNumber, bool willGrow,
                        int32_t capacity);
    bool CheckPrefabInPool(const engine::GameObject* prefab) const;
    // A free instance of the template (registered on the spot with preload 1, growth and
    // capacity 3 when new); nullptr when the pool gives none.
    engine::GameObject* GetFreeObject(engine::GameObject* prefab);
    // Back to the pool when it made the instance; otherwise its recyclable components are
    // told to deactivate, or it is destroyed when it has none.
    void SetFreeObject(engine::GameObject* instance);
    // Unregisters the template and queues its free instances for destruction.
    void ReleaseInstance(const engine::GameObject* prefab);

    // The template's configuration, or nullptr.
    PrefabConfig* Config(const engine::GameObject* prefab) const;
    int32_t ReleaseQueueCount() const { return static_cast<int32_t>(releaseQueue_.size()); }

private:
    friend struct PrefabConfig;

    struct InstanceRecord {
        engine::Ref<engine::GameObject> instance;
        std::shared_ptr<PrefabConfig> config;
    };

    void Register(std::shared_ptr<PrefabConfig> config);
    void RecordInstance(engine::GameObject& instance, PrefabConfig& config);
    void ForgetDestroyedInstances();

    std::deque<engine::Ref<engine::GameObject>> releaseQueue_;
    std::unordered_map<const engine::GameObject*, InstanceRecord> instanceDictionary_;
    // Records keep the configuration of a released template alive for its instances in use.
    std::unordered_map<const engine::GameObject*, std::shared_ptr<PrefabConfig>> prefabDictionary_;
};

}  // namespace ui

CORE_TYPE_NAME(ui::ObjectPool, "ObjectPool");
CORE_TYPE_NAME(ui::ObjectPool::PrefabConfig, "ObjectPool.PrefabConfig");
