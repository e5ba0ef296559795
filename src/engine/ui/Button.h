#pragma once

#include <tuple>

#include "engine/scene/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A widget that raises onClick when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    SceneEvent<> onClick;

    // Clicks the button from code (only while active and interactable).
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;

    static constexpr auto DeclaredFields() {
        return std::tuple_cat(Selectable::DeclaredFields(),
                              std::make_tuple(Field("onClick", &Button::onClick)));
    }
};

}  // namespace engine
