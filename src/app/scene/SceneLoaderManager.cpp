#include "app/scene/SceneLoaderManager.h"

#include "app/globals/GlobalManager.h"
#include "engine/assets/Assets.h"
#include "engine/scene/SceneManager.h"

namespace app {

void SceneLoaderManager::LoadScene(const std::string& sceneName) {
    if (sceneName.empty())
        return;
    GlobalManager::Instance().nextSceneName = sceneName;
    if (isUseAsyn) {
        engine::SceneManager::Get().LoadScene(LoaderSceneName);
        return;
    }
    engine::SceneManager::Get().LoadScene(sceneName);
    engine::Assets::UnloadUnusedAssets();
}

void SceneLoaderManager::LoadStartScene() {
    engine::SceneManager::Get().LoadScene(StartSceneName);
    engine::Assets::UnloadUnusedAssets();
}

}  // namespace app
