#include "app/scene/SceneLoader.h"

#include <algorithm>

#include "app/globals/GlobalManager.h"
#include "app/scene/SceneLoaderManager.h"
#include "binding/BindingManager.h"
#include "engine/assets/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Log.h"
#include "engine/time/Time.h"

namespace app {

void SceneLoader::Awake() {
    Progress_ = 0.01f;
    ProgressPercent_ = 1;
    // A match may have paused the game before it left.
    engine::Time::SetTimeScale(1);
    engine::Assets::UnloadUnusedAssets();
}

void SceneLoader::Start() {
    if (GlobalManager* globals = GlobalManager::Existing();
        globals && !globals->nextSceneName.empty())
        StartRoutine(LoadRoutine(globals->nextSceneName));
    binding::BindingManager::Instance().AddSource(core::ObjectHandle(this),
                                                  std::string(SourceName));
    published_ = true;
}

void SceneLoader::LoadScene(const std::string& sceneName) {
    StartRoutine(LoadRoutine(sceneName));
}

engine::Routine SceneLoader::LoadRoutine(std::string sceneName) {
    SetProgress(0);
    SetProgressPercent(0);
    co_await engine::EndOfFrame{};
    auto load = engine::SceneManager::Get().LoadSceneAsync(sceneName);
    load->SetPriority(SceneLoaderManager::HighPriority);
    load->SetAllowSceneActivation(false);
    async_ = load;
    co_await load;
}

void SceneLoader::ActivateScene() {
    if (!async_) {
        engine::Log::Info("Null async object", this);
        return;
    }
    async_->SetAllowSceneActivation(true);
}

void SceneLoader::Update() {
    if (!async_)
        return;
    const float loaded = async_->Progress();
    SetProgress(std::clamp(loaded + offset, Progress(), 1.0f));
    almostDone_ = loaded >= 0.9f;
    if (loaded >= 0.9f && sceneActivation) {
        async_->SetAllowSceneActivation(true);
        SetProgress(1);
    }
    if (async_->IsDone())
        async_.reset();
    SetProgressPercent(static_cast<int32_t>(Progress() * 100));
}

void SceneLoader::OnDestroy() {
    if (published_)
        binding::BindingManager::Instance().RemoveSource(core::ObjectHandle(this));
    published_ = false;
}

}  // namespace app
