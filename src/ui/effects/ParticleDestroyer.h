#pragma once

#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "ui/effects/PoolInterfaces.h"

namespace ui {

// Ends an effect instance `duration` seconds after InitInstance (scaled time, or real time
// with `realTime`): with `onlyDisable` it is put back under `parentNode` (when set) and
// deactivated, and each enabling starts the count again; otherwise it goes to its pool, or
// is destroyed without one. Registered as "ParticleDestroyer".
class ParticleDestroyer : public engine::Component,
                          public IDynamicGroupElement,
                          public IPooledObject {
public:
    float duration = 0;
    bool onlyDisable = false;
    bool realTime = false;
    engine::Ref<engine::GameObject> parentNode;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("duration", &ParticleDestroyer::duration),
                               engine::Field("onlyDisable", &ParticleDestroyer::onlyDisable),
                               engine::Field("realTime", &ParticleDestroyer::realTime),
                               engine::Field("parentNode", &ParticleDestroyer::parentNode));
    }

    void OnEnable() override;

    // Starts the lifetime again.
    void InitInstance() override;
    // Ends the lifetime at once.
    void Kill() override;
    // What happens at the end of the lifetime.
    void DestroyInstance();

    // nullptr once a pool that is an engine object is gone.
    IObjectPool* Pool() const override;
    void SetPool(IObjectPool* pool) override;

    bool Counting() const { return static_cast<bool>(currentCoroutine_); }

private:
    engine::Routine Lifetime();
    void StopLifetime();

    engine::RoutineHandle currentCoroutine_;
    IObjectPool* pool_ = nullptr;
    engine::Ref<engine::Object> poolObject_;
    bool poolIsObject_ = false;
};

}  // namespace ui

CORE_TYPE_NAME(ui::ParticleDestroyer, "ParticleDestroyer");
