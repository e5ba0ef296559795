#pragma once

#include <tuple>

#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

enum class SelectionTransition { None, ColorTint };
ENGINE_ENUM(SelectionTransition, None, ColorTint)

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
ENGINE_ENUM(SelectionState, Normal, Highlighted, Pressed, Selected, Disabled)

// The tints of a widget's states (multiplied by colorMultiplier).
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("normalColor", &ColorBlock::normalColor),
                               Field("highlightedColor", &ColorBlock::highlightedColor),
                               Field("pressedColor", &ColorBlock::pressedColor),
                               Field("selectedColor", &ColorBlock::selectedColor),
                               Field("disabledColor", &ColorBlock::disabledColor),
                               Field("colorMultiplier", &ColorBlock::colorMultiplier));
    }
};

// Base of the interactive widgets: the interactable flag (combined with the canvas groups
// above), the state (normal, highlighted while the pointer is over it, pressed, selected,
// disabled) and its colour tint on the target graphic (the graphic on the same object by
// default). Pressing an interactable widget selects it. Derived widgets override the
// handlers and call the base first.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    SelectionTransition Transition() const { return transition_; }
    void SetTransition(SelectionTransition t);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    SelectionState CurrentState() const;
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }

    // Called by canvas groups above when their interactable settings change.
    void OnCanvasGroupChanged() { ApplyState(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("interactable", &Selectable::interactable_),
                               Field("transition", &Selectable::transition_),
                               Field("colors", &Selectable::colors_),
                               Field("targetGraphic", &Selectable::targetGraphic_));
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Re-evaluates the state and applies its tint.
    void ApplyState();

private:
    bool interactable_ = true;
    SelectionTransition transition_ = SelectionTransition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
};

}  // namespace engine
