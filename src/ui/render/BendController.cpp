/*
 * Feeds the bend's size, bias and pivot to global shader vectors and offers the same kind of bend
 * for a point on the CPU. UpdateShader uses the property IDs that LoadID fills, so EnableBend or
 * DisableBend has to run before it.
 */
#include "ui/render/BendController.h"

#include <algorithm>

#include "engine/math/Vector4.h"
#include "engine/object/Transform.h"
#include "engine/render/Shader.h"

namespace ui {

engine::Vector3 BendController::PivotPosition() const {
    const engine::GameObject* pivot = pivotPoint.Get();
    return pivot ? pivot->GetTransform().Position() : engine::Vector3::Zero();
}

void BendController::LoadID() {
    bendSizeID = engine::Shader::PropertyToID("_G_BendSize");
    bendBiasID = engine::Shader::PropertyToID("_G_BendBias");
    pivotPositionID = engine::Shader::PropertyToID("_G_PivotPosition");
}

void BendController::EnableBend() {
    LoadID();
    const engine::Vector3 pivot = PivotPosition();
    engine::Shader::SetGlobalVector(pivotPositionID, engine::Vector4(pivot.x, pivot.y, pivot.z, 0));
}

void BendController::DisableBend() {
    LoadID();
    engine::Shader::SetGlobalVector(pivotPositionID, engine::Vector4(0, 0, 0, 0));
}

void BendController::UpdateShader() {
    const engine::Vector3 pivot = PivotPosition();
    if (pivot != lastPivotPosition)
        engine::Shader::SetGlobalVector(pivotPositionID,
                                        engine::Vector4(pivot.x, pivot.y, pivot.z, 0));
    if (bendSize != lastBendSize)
        engine::Shader::SetGlobalVector(
            bendSizeID,
            engine::Vector4(bendSize.x * BendSizeScale, bendSize.y * BendSizeScale, 0, 0));
    // Clamped in the field itself and before the comparison, so a bias of -1 is stored, compared
    // and sent as 0.
    bendBias.x = std::max(0.0f, bendBias.x);
    bendBias.y = std::max(0.0f, bendBias.y);
    if (bendBias != lastBendBias)
        engine::Shader::SetGlobalVector(bendBiasID, engine::Vector4(bendBias.x, bendBias.y, 0, 0));
    lastPivotPosition = pivot;
    lastBendSize = bendSize;
    lastBendBias = bendBias;
}

engine::Vector3 BendController::TransformPoint(const engine::Vector3& point) const {
    // The offset grows with the square of the depth beyond the bias. With the pivot at z 0,
    // bendBias (2, 5), bendSize (0.1, 0.01) and a point at z 10, u is 8 and v is 5, which adds 6.4
    // to x and 0.25 to y.
    const float d = point.z - PivotPosition().z;
    const float u = std::max(0.0f, d - bendBias.x);
    const float v = std::max(0.0f, d - bendBias.y);
    return point + engine::Vector3(u * u * bendSize.x, v * v * bendSize.y, 0);
}

}  // namespace ui
