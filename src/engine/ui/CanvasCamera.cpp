#include "engine/ui/CanvasCamera.h"

#include "engine/object/GameObject.h"

namespace engine {

namespace {

// Far enough in front of every UI plane the game uses, close enough to keep float precision.
constexpr float kRayStartZ = -10000.0f;

std::function<std::optional<float>(const GameObject&)>& DepthHook() {
    static std::function<std::optional<float>(const GameObject&)> hook;
    return hook;
}

}  // namespace

CanvasRay ICanvasCamera::ScreenPointToCanvasRay(const Vector2& screenPoint) const {
    return {Vector3(screenPoint.x, screenPoint.y, kRayStartZ), Vector3::Forward()};
}

Vector2 ICanvasCamera::WorldToCanvasScreenPoint(const Vector3& worldPoint) const {
    return Vector2(worldPoint.x, worldPoint.y);
}

const ICanvasCamera* CanvasCameras::Find(const Component* camera) {
    if (!camera || !camera->IsAlive())
        return nullptr;
    if (auto* direct = dynamic_cast<const ICanvasCamera*>(camera))
        return direct;
    return camera->GetGameObject().GetComponent<ICanvasCamera>();
}

float CanvasCameras::DepthOf(const Component* camera) {
    if (const ICanvasCamera* found = Find(camera))
        return found->CanvasCameraDepth();
    if (camera && camera->IsAlive() && DepthHook())
        if (auto depth = DepthHook()(camera->GetGameObject()))
            return *depth;
    return 0.0f;
}

void CanvasCameras::SetDepthHook(std::function<std::optional<float>(const GameObject&)> hook) {
    DepthHook() = std::move(hook);
}

CanvasRay CanvasCameras::ScreenPointToRay(const Component* camera, const Vector2& screenPoint) {
    if (const ICanvasCamera* found = Find(camera))
        return found->ScreenPointToCanvasRay(screenPoint);
    return {Vector3(screenPoint.x, screenPoint.y, kRayStartZ), Vector3::Forward()};
}

Vector2 CanvasCameras::WorldToScreenPoint(const Component* camera, const Vector3& worldPoint) {
    if (const ICanvasCamera* found = Find(camera))
        return found->WorldToCanvasScreenPoint(worldPoint);
    return Vector2(worldPoint.x, worldPoint.y);
}

}  // namespace engine
