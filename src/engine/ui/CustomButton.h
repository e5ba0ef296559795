#pragma once

#include <tuple>

#include "engine/scene/SceneEvent.h"
#include "engine/ui/Button.h"

namespace engine {

// A button that also reports the pointer going down on it (onPress), being released
// (onPressRelease), entering and leaving it. Each event is raised after the button's own
// handling of the pointer; clicks behave as on a plain button. Registered as
// "CustomButton".
class CustomButton : public Button {
public:
    SceneEvent<> onPress;
    SceneEvent<> onPressRelease;
    SceneEvent<> onPointerEnter;
    SceneEvent<> onPointerExit;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    static constexpr auto DeclaredFields() {
        return std::tuple_cat(
            Button::DeclaredFields(),
            std::make_tuple(Field("onPress", &CustomButton::onPress),
                            Field("onPressRelease", &CustomButton::onPressRelease),
                            Field("onPointerEnter", &CustomButton::onPointerEnter),
                            Field("onPointerExit", &CustomButton::onPointerExit)));
    }
};

}  // namespace engine
