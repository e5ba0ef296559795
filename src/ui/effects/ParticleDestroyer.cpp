/*
 * Runs one countdown routine whose handle, currentCoroutine_, is set by InitInstance and emptied
 * when the wait ends or is stopped. The timed end and Kill both finish in DestroyInstance, which
 * picks between deactivating, pooling and destroying.
 */
#include "ui/effects/ParticleDestroyer.h"

#include "engine/runtime/Lifecycle.h"

namespace ui {

void ParticleDestroyer::OnEnable() {
    if (onlyDisable)
        InitInstance();
}

void ParticleDestroyer::InitInstance() {
    StopLifetime();
    currentCoroutine_ = StartRoutine(Lifetime());
}

void ParticleDestroyer::Kill() {
    StopLifetime();
    DestroyInstance();
}

void ParticleDestroyer::StopLifetime() {
    if (currentCoroutine_)
        StopRoutine(currentCoroutine_);
    currentCoroutine_ = {};
}

engine::Routine ParticleDestroyer::Lifetime() {
    if (realTime)
        co_await engine::WaitRealSeconds{duration};
    else
        co_await engine::WaitSeconds{duration};
    // Emptied before the object is ended, so nothing called from there tries to stop this
    // finishing routine.
    currentCoroutine_ = {};
    DestroyInstance();
}

void ParticleDestroyer::DestroyInstance() {
    engine::GameObject& self = GetGameObject();
    if (onlyDisable) {
        if (engine::GameObject* parent = parentNode.Get())
            self.GetTransform().SetParent(&parent->GetTransform(), true);
        self.SetActive(false);
        return;
    }
    if (IObjectPool* pool = Pool())
        pool->SetFreeObject(&self);
    else
        engine::Lifecycle::Destroy(self);
}

IObjectPool* ParticleDestroyer::Pool() const {
    // A raw pool_ cannot show that its object is gone, so poolObject_ is asked first. Other pools
    // have no such check and must outlive their instances.
    if (poolIsObject_ && !poolObject_)
        return nullptr;
    return pool_;
}

void ParticleDestroyer::SetPool(IObjectPool* pool) {
    pool_ = pool;
    auto* object = dynamic_cast<engine::Object*>(pool);
    poolObject_ = object;
    poolIsObject_ = object != nullptr;
}

}  // namespace ui
