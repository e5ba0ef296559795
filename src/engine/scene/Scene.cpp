#include "engine/scene/Scene.h"

#include "engine/object/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (Transform* t : roots_)
        out.push_back(&t->GetGameObject());
    return out;
}

}  // namespace engine
