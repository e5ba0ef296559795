#include "app/scene/ReloadSceneOnKeyDown.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

namespace app {

void ReloadSceneOnKeyDown::Update() {
    if (engine::Input::GetKeyDown(reloadKey)) {
        const std::string name = engine::SceneManager::Get().ActiveScene().Name();
        engine::SceneManager::Get().LoadScene(name);
    }
}

}  // namespace app
