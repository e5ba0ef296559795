#include "engine/ui/ContentSizeFitter.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void ContentSizeFitter::OnEnable() {
    UiSystem::Get().AddLayoutController();
}

void ContentSizeFitter::OnDisable() {
    if (UiSystem* ui = UiSystem::Find())
        ui->RemoveLayoutController();
}

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rect = GetGameObject().GetRectTransform();
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (!rect || mode == FitMode::Unconstrained)
        return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
