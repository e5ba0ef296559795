/*
 * Hands out effect instances in variants of one sequence: Take fetches an inactive instance from
 * fxPool, the method places it, and activation comes after that, so code that runs on enabling
 * already sees the final placement. RecycleFx gives an instance back. Each method that needs
 * fxPool gets it through Required and does nothing more when it is null. Awake records the
 * component in a static reference that Instance reads and OnDestroy clears.
 */
#include "ui/effects/ParticlePool.h"

#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/system/Log.h"
#include "platform/SceneInstance.h"
#include "ui/RequiredReference.h"

namespace ui {

ParticlePool* ParticlePool::Instance() {
    return platform::FindRecordedInstance(instance_, "Can not find ParticlePool instance");
}

void ParticlePool::Awake() {
    instance_ = this;
}

void ParticlePool::OnDestroy() {
    // A later Awake may have recorded another pool, and destroying this one must not wipe that
    // record.
    if (instance_ == this)
        instance_.Reset();
}

void ParticlePool::RegisterPrefab(engine::GameObject* prefab, int32_t number) {
    // The number goes in twice, as preload and as capacity, with growth off: 5 asks for five
    // instances now and a limit of five.
    if (ObjectPool* pool = Required(fxPool, *this, "fxPool"))
        pool->RegisterPrefab(prefab, number, false, number);
}

bool ParticlePool::CheckHasPrefab(const engine::GameObject* prefab) const {
    ObjectPool* pool = Required(fxPool, *this, "fxPool");
    // A missing fxPool answers false, just like a template that is not registered.
    return pool && pool->CheckPrefabInPool(prefab);
}

engine::GameObject* ParticlePool::Take(engine::GameObject* prefab) {
    ObjectPool* pool = Required(fxPool, *this, "fxPool");
    if (!pool)
        return nullptr;
    // The null test guards only the log text; a null template is still passed to the pool.
    if (enableDebug && prefab)
        engine::Log::Info("CreateFx " + prefab->Name(), prefab);
    return pool->GetFreeObject(prefab);
}

engine::GameObject* ParticlePool::CreateFxDynamic(engine::GameObject* prefab,
                                                  const engine::Vector3& position,
                                                  const engine::Quaternion& rotation) {
    ObjectPool* pool = Required(fxPool, *this, "fxPool");
    if (!pool)
        return nullptr;
    // Checked first so that a template already registered through RegisterPrefab keeps its own
    // count and growth setting.
    if (prefab && !pool->CheckPrefabInPool(prefab))
        pool->RegisterPrefab(prefab, 1, true, 3);
    return CreateFx(prefab, position, rotation, nullptr);
}

engine::GameObject* ParticlePool::CreateFx(engine::GameObject* prefab,
                                           const engine::Vector3& position,
                                           const engine::Quaternion& rotation,
                                           engine::Transform* parent) {
    engine::GameObject* instance = Take(prefab);
    if (!instance)
        return nullptr;
    engine::Transform& transform = instance->GetTransform();
    // The parent is set before the world position and rotation, so these hold whatever the
    // parent's own placement is. Without a parent the instance stays where it already hangs in the
    // hierarchy.
    if (parent)
        transform.SetParent(parent, true);
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    instance->SetActive(true);
    return instance;
}

engine::GameObject* ParticlePool::CreateFxWithoutDynamicGroup(engine::GameObject* prefab,
                                                              const engine::Vector3& position,
                                                              const engine::Quaternion& rotation) {
    return CreateFx(prefab, position, rotation, nullptr);
}

engine::GameObject* ParticlePool::CreateFx(engine::Transform* parent, engine::GameObject* prefab) {
    engine::GameObject* instance = Take(prefab);
    if (!instance)
        return nullptr;
    engine::Transform& transform = instance->GetTransform();
    transform.SetParent(parent, true);
    // Replaces the world placement kept by SetParent, so the instance ends exactly on the parent.
    transform.SetLocalPosition(engine::Vector3::Zero());
    transform.SetLocalRotation(engine::Quaternion::Identity());
    instance->SetActive(true);
    return instance;
}

engine::GameObject* ParticlePool::SkillPreviewCreateFx(engine::GameObject* prefab,
                                                       const engine::Vector3& position,
                                                       const engine::Quaternion& rotation,
                                                       int32_t layer) {
    engine::GameObject* instance = Take(prefab);
    if (!instance)
        return nullptr;
    // The true argument takes in inactive objects, which matters because the instance is not
    // active yet. Children without a renderer keep their layer.
    for (engine::Renderer* renderer : instance->GetComponentsInChildren<engine::Renderer>(true))
        renderer->GetGameObject().SetLayer(layer);
    engine::Transform& transform = instance->GetTransform();
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    instance->SetActive(true);
    // Sent once the instance is placed and active; an effect that has no Init handler is accepted.
    instance->SendMessage("Init", {}, engine::SendMessageOptions::DontRequireReceiver);
    return instance;
}

engine::GameObject* ParticlePool::CreateFx(engine::GameObject* prefab) {
    engine::GameObject* instance = Take(prefab);
    // Sets no placement: the instance appears where it was left, so a caller that needs a certain
    // spot has to move it.
    if (instance)
        instance->SetActive(true);
    return instance;
}

void ParticlePool::RecycleFx(engine::GameObject* instance) {
    ObjectPool* pool = Required(fxPool, *this, "fxPool");
    if (!pool)
        return;
    if (enableDebug && instance)
        engine::Log::Info("RecycleFx " + instance->Name(), instance);
    pool->SetFreeObject(instance);
}

}  // namespace ui
