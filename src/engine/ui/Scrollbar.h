#pragma once

#include <tuple>

#include "engine/fields/Enum.h"
#include "engine/scene/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENGINE_ENUM(ScrollbarDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

// A handle `size` (0..1) of its track long, at `value` (0..1) along it; with numberOfSteps
// above 1 the value snaps to that many steps. Pressing the track moves the handle's centre
// under the pointer; dragging moves it with the pointer.
class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    SceneEvent<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float Size() const { return size_; }
    void SetSize(float size);
    int NumberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int steps);
    ScrollbarDirection Direction() const { return direction_; }
    void SetDirection(ScrollbarDirection direction);
    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    static constexpr auto DeclaredFields() {
        return std::tuple_cat(
            Selectable::DeclaredFields(),
            std::make_tuple(Field("handleRect", &Scrollbar::handleRect_),
                            Field("direction", &Scrollbar::direction_),
                            Field("value", &Scrollbar::value_), Field("size", &Scrollbar::size_),
                            Field("numberOfSteps", &Scrollbar::numberOfSteps_),
                            Field("onValueChanged", &Scrollbar::onValueChanged)));
    }

    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float Stepped(float value) const;
    void UpdateVisuals();
    // Moves the handle so that its centre sits `grabOffset` from the pointer.
    void MoveHandleTo(const PointerEventData& eventData);
    RectTransform* Track() const;
    int Axis() const;
    bool Reversed() const;

    Ref<RectTransform> handleRect_;
    ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
    float value_ = 0;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    float grabOffset_ = 0;
};

}  // namespace engine
