#include "engine/render/PixelFittedCamera.h"

#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

void PixelFittedCamera::Update() {
    if (auto* camera = GetComponent<Camera>(); camera && (camera->TargetWidth() != fittedWidth_ ||
                                                          camera->TargetHeight() != fittedHeight_))
        Fit();
}

void PixelFittedCamera::Fit() {
    auto* camera = GetComponent<Camera>();
    if (!camera)
        return;
    fittedWidth_ = camera->TargetWidth();
    fittedHeight_ = camera->TargetHeight();
    const Rect pixels = camera->PixelRect();
    camera->orthographic = true;
    camera->orthographicSize = pixels.height * 0.5f;
    Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    transform.SetPosition(
        {pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f, position.z});
    transform.SetRotation(Quaternion::Identity());
}

}  // namespace engine
