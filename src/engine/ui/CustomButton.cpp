#include "engine/ui/CustomButton.h"

namespace engine {

void CustomButton::OnPointerDown(PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    onPress.Invoke();
}

void CustomButton::OnPointerUp(PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    onPressRelease.Invoke();
}

void CustomButton::OnPointerEnter(PointerEventData& eventData) {
    Button::OnPointerEnter(eventData);
    onPointerEnter.Invoke();
}

void CustomButton::OnPointerExit(PointerEventData& eventData) {
    Button::OnPointerExit(eventData);
    onPointerExit.Invoke();
}

}  // namespace engine
