#include "match/overlays/UIFollow.h"

#include "engine/render/Camera.h"
#include "match/TrainManager.h"

namespace match {

void UIFollow::Awake() {
    trainManager = TrainManager::Instance();
}

void UIFollow::LateUpdate() {
    engine::Transform* tag = target.Get();
    TrainManager* manager = trainManager.Get();
    if (!tag || !manager || !manager->gameCamera || !manager->uiCamera)
        return;
    const engine::Vector3 viewport =
        manager->gameCamera->WorldToViewportPoint(GetTransform().Position());
    engine::Vector3 world = manager->uiCamera->ViewportToWorldPoint(viewport) + worldOffset;
    world.z = tag->Position().z;
    tag->SetPosition(world);
}

}  // namespace match
