/*
 * Keeps a widget's pointer, press and selection flags and fades its target graphic to the tint
 * they call for. Event handlers change a flag and then call ApplyState, which asks CurrentState
 * for the result; the state itself is never stored. Which object is selected is decided by the
 * event system, and selected_ follows it through OnSelect and OnDeselect.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value)
        return;
    interactable_ = value;
    // A widget that is switched off gives up the selection, but only if the event system still
    // names this object, so another object's selection is not cleared.
    if (!value && selected_)
        if (UiSystem* ui = UiSystem::Find())
            if (ui->Events().CurrentSelectedGameObject() == &GetGameObject())
                ui->Events().SetSelectedGameObject(nullptr);
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::Of(GetGameObject()).interactable;
}

void Selectable::SetTransition(SelectionTransition t) {
    transition_ = t;
    ApplyState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    ApplyState();
}

Graphic* Selectable::TargetGraphic() const {
    return targetGraphic_.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    ApplyState();
}

// The order of the tests is the priority. Pressed needs the pointer both down and inside, so
// sliding off while holding falls back to Selected or Normal. Selected comes before Highlighted,
// so hovering over a selected widget does not change its tint.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_)
        return SelectionState::Pressed;
    if (selected_)
        return SelectionState::Selected;
    if (pointerInside_)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    Graphic* target = targetGraphic_.Get();
    if (!target || transition_ != SelectionTransition::ColorTint)
        return;
    Color tint = colors_.normalColor;
    switch (CurrentState()) {
        case SelectionState::Normal:
            tint = colors_.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors_.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colors_.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colors_.disabledColor;
            break;
    }
    target->CrossFadeColor(tint * colors_.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable())
        EventSystem::Current().SetSelectedGameObject(&GetGameObject());
    // Recorded even when the widget is not interactable. CurrentState reports Disabled first, so
    // the press shows only if the widget becomes interactable while still held.
    pointerDown_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState();
}

void Selectable::OnSelect() {
    selected_ = true;
    ApplyState();
}

void Selectable::OnDeselect() {
    selected_ = false;
    ApplyState();
}

void Selectable::Awake() {
    // A graphic that was assigned explicitly is kept; the one on the same object is only a
    // fallback.
    if (!targetGraphic_)
        targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyState();
}

// Resets the interaction flags so that the widget does not come back highlighted, pressed or
// selected when it is enabled again.
void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
    if (selected_)
        if (UiSystem* ui = UiSystem::Find())
            if (ui->Events().CurrentSelectedGameObject() == &GetGameObject())
                ui->Events().SetSelectedGameObject(nullptr);
    // Cleared directly as well, which covers the cases where no UiSystem is found or the event
    // system already names another object.
    selected_ = false;
    // Uses the normal tint directly, because ApplyState would pick the disabled tint for a widget
    // that is not interactable.
    if (Graphic* target = targetGraphic_.Get();
        target && transition_ == SelectionTransition::ColorTint)
        target->CrossFadeColor(colors_.normalColor * colors_.colorMultiplier);
}

}  // namespace engine
