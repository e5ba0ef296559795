#pragma once

#include <cstdint>
#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "ui/effects/ObjectPool.h"

namespace ui {

// Effect instances from `fxPool`, placed and activated. A template met for the first time is
// registered with preload 1, growth and capacity 3. Every create operation gives nullptr and
// places nothing when the pool gives no instance. With `enableDebug` creations and
// recyclings are logged. Registered as "ParticlePool".
class ParticlePool : public engine::Component {
public:
    engine::Ref<ObjectPool> fxPool;
    bool enableDebug = false;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("fxPool", &ParticlePool::fxPool),
                               engine::Field("enableDebug", &ParticlePool::enableDebug));
    }

    // The registered pool, else the first in the loaded scenes; nullptr after "Can not find
    // ParticlePool instance".
    static ParticlePool* Instance();

    // Preloads `number` instances that never grow beyond it.
    void RegisterPrefab(engine::GameObject* prefab, int32_t number);
    bool CheckHasPrefab(const engine::GameObject* prefab) const;
    engine::GameObject* CreateFxDynamic(engine::GameObject* prefab, const engine::Vector3& position,
                                        const engine::Quaternion& rotation);
    // Under `parent` (when given, keeping the world placement), then at the world position
    // and rotation.
    engine::GameObject* CreateFx(engine::GameObject* prefab, const engine::Vector3& position,
                                 const engine::Quaternion& rotation, engine::Transform* parent);
    engine::GameObject* CreateFxWithoutDynamicGroup(engine::GameObject* prefab,
                                                    const engine::Vector3& position,
                                                    const engine::Quaternion& rotation);
    // Under `parent` at its origin, unturned.
    engine::GameObject* CreateFx(engine::Transform* parent, engine::GameObject* prefab);
    // Every renderer's object of the instance goes on `layer`; the instance is sent "Init".
    engine::GameObject* SkillPreviewCreateFx(engine::GameObject* prefab,
                                             const engine::Vector3& position,
                                             const engine::Quaternion& rotation, int32_t layer);
    engine::GameObject* CreateFx(engine::GameObject* prefab);
    void RecycleFx(engine::GameObject* instance);

    void Awake() override;
    void OnDestroy() override;

private:
    // A free instance, not yet active; nullptr without a pool or instance.
    engine::GameObject* Take(engine::GameObject* prefab);

    static inline engine::Ref<ParticlePool> instance_;
};

}  // namespace ui

CORE_TYPE_NAME(ui::ParticlePool, "ParticlePool");
