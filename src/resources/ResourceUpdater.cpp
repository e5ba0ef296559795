/*
 * Keeps one component alive across scene loads and uses its late update to run a static list of
 * steps. Instance returns the remembered component while it is usable, else adopts one from the
 * scene or creates it. LateUpdate passes control to RunSteps only on that remembered component,
 * and RunSteps restarts the shared time budget before the steps spend it.
 */
#include "resources/ResourceUpdater.h"

#include <algorithm>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Log.h"
#include "resources/ResourceMainfest.h"
#include "resources/ResourceTimeControl.h"

namespace resources {

engine::Ref<ResourceUpdater> ResourceUpdater::ms_instance;
std::vector<ResourceUpdater::UpdaterDelegate> ResourceUpdater::ms_updaterDelegate;

namespace {

// An object waiting to be destroyed counts as gone, so Instance never returns an updater about to
// vanish.
bool Usable(ResourceUpdater* updater) {
    return updater && updater->GetGameObject().IsAlive() &&
           !engine::Lifecycle::IsDestroyPending(updater->GetGameObject());
}

}  // namespace

ResourceUpdater* ResourceUpdater::Instance() {
    if (ResourceUpdater* live = ms_instance.Get(); Usable(live))
        return live;
    ResourceUpdater* updater = nullptr;
    for (ResourceUpdater* found : engine::FindObjectsOfType<ResourceUpdater>(true))
        if (Usable(found)) {
            updater = found;
            break;
        }
    if (!updater)
        updater = &engine::GameObject::Create(OBJECT_NAME).AddComponent<ResourceUpdater>();
    // Runs whenever an updater is adopted or made, so also when a lost one is replaced, not just
    // the first time.
    ResourceMainfest::LoadMainfest();
    ms_instance = engine::Ref<ResourceUpdater>(updater);
    engine::SceneManager::Get().DontDestroyOnLoad(updater->GetGameObject());
    return updater;
}

void ResourceUpdater::RegisterUpdater(const UpdaterDelegate& up) {
    // An equal delegate is kept once, so registering twice does not run the step twice a frame.
    if (std::find(ms_updaterDelegate.begin(), ms_updaterDelegate.end(), up) ==
        ms_updaterDelegate.end())
        ms_updaterDelegate.push_back(up);
}

void ResourceUpdater::UnRegisterUpdater(const UpdaterDelegate& up) {
    auto it = std::find(ms_updaterDelegate.begin(), ms_updaterDelegate.end(), up);
    if (it != ms_updaterDelegate.end())
        ms_updaterDelegate.erase(it);
}

void ResourceUpdater::LateUpdate() {
    // Two updaters (one found, one stray) must not run the steps twice in a frame.
    if (ms_instance.Get() != this)
        return;
    RunSteps();
}

void ResourceUpdater::RunSteps() {
    ResourceTimeControl::Reset();
    // Goes by index and reads the size each round, because a step that registers another may
    // reallocate the vector and break iterators; the added step runs in this same pass.
    for (size_t i = 0; i < ms_updaterDelegate.size(); ++i) {
        const UpdaterDelegate step = ms_updaterDelegate[i];  // a step may change the list
        // The try sits inside the loop, so a failing step costs only its own work.
        try {
            step();
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("A resource frame step failed: ") + e.what());
        } catch (...) {
            engine::Log::Warning("A resource frame step failed");
        }
    }
}

void ResourceUpdater::ResetForTests() {
    // Only the reference is dropped; the component stays in its scene, and the next Instance call
    // may find it again.
    ms_instance.Reset();
    ms_updaterDelegate.clear();
}

}  // namespace resources
