/*
 * Keeps at most one controller registered in a static handle: Awake claims it, Instance reads it
 * or searches for one, and OnDisable gives it up.
 */
#include "core/TempGolbalController.h"

#include "core/StringConstants.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Log.h"
#include "engine/time/Time.h"

namespace core {

TempGolbalController* TempGolbalController::Instance() {
    if (instance_)
        return instance_.Get();
    if (auto* found = engine::FindObjectOfType<TempGolbalController>()) {
        instance_ = found;
        return found;
    }
    engine::Log::Info("Can not find TempGolbalController instance");
    return nullptr;
}

void TempGolbalController::Awake() {
    // The count includes this object. The check comes before instance_ is touched, so a duplicate
    // never replaces the first.
    if (engine::FindObjectsOfType<TempGolbalController>(true).size() > 1) {
        engine::Lifecycle::DestroyImmediate(GetGameObject());
        return;
    }
    instance_ = this;
    engine::SceneManager::Get().DontDestroyOnLoad(GetGameObject());
    engine::Time::SetTargetFrameRate(StringConstants::GameFrameRate);
}

void TempGolbalController::OnDisable() {
    // A duplicate being torn down must not clear the first one's registration.
    if (instance_ == this)
        instance_.Reset();
}

}  // namespace core
