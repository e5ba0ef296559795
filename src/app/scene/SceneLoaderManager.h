#pragma once

#include <string>

namespace app {

// The one way to change scenes after the start-up: the wanted scene is kept in the
// cross-scene globals and the small loading scene "SceneLoader" loads it in the background
// while it shows the progress.
class SceneLoaderManager {
public:
    SceneLoaderManager() = delete;

    static constexpr const char* LoaderSceneName = "SceneLoader";
    static constexpr const char* StartSceneName = "Start";
    // The load priority of a scene switch's background load (asset loads default to 0).
    static constexpr int HighPriority = 100;

    // Through the loading scene; off: the scene loads directly.
    static inline bool isUseAsyn = true;

    // Nothing for an empty name. Otherwise stores it as the globals' nextSceneName and loads
    // "SceneLoader" (or, without isUseAsyn, the scene itself, then releases unused assets).
    static void LoadScene(const std::string& sceneName);
    // Loads "Start" directly, then releases unused assets.
    static void LoadStartScene();
};

}  // namespace app
