#pragma once

#include <tuple>

#include "engine/fields/Enum.h"
#include "engine/scene/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENGINE_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

// A value between minValue and maxValue (rounded with wholeNumbers). The fill rectangle
// stretches from the start to the value and the handle sits at the value (both by their
// anchors, in their parents). Pressing or dragging sets the value from the pointer's place
// along the handle's parent (or the fill's parent when there is no handle).
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    SceneEvent<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float MinValue() const { return minValue_; }
    void SetMinValue(float value);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection direction);
    RectTransform* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    static constexpr auto DeclaredFields() {
        return std::tuple_cat(
            Selectable::DeclaredFields(),
            std::make_tuple(
                Field("fillRect", &Slider::fillRect_), Field("handleRect", &Slider::handleRect_),
                Field("direction", &Slider::direction_), Field("minValue", &Slider::minValue_),
                Field("maxValue", &Slider::maxValue_),
                Field("wholeNumbers", &Slider::wholeNumbers_), Field("value", &Slider::value_),
                Field("onValueChanged", &Slider::onValueChanged)));
    }

    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& eventData);
    int Axis() const;
    bool Reversed() const;

    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace engine
