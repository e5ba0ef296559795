#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "binding/Binding.h"
#include "binding/widgets/Binder.h"
#include "core/Timer.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "match/JoystickerMode.h"

namespace match {

// The on-screen stick: turns the owning finger's offset from the stick's centre into an axis
// in -1..1 and a finger-down flag, and writes both through bindings into its data context's
// source (the match manager); it takes its layout mode from the source. The axis is pushed
// every frame while the finger is down; after the release the source keeps the last one
// until the next press pushes zero. Fixed and FixedFloating knobs return over resumeTime.
class JoystickBinder : public binding::Binder,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IDragHandler,
                       public engine::IPointerClickHandler,
                       public engine::IInitializePotentialDragHandler {
public:
    DECLARE_PROPERTIES(JoystickBinder) {
        CORE_PROPERTY(InputAxis);
        CORE_PROPERTY(PointerDown);
        CORE_PROPERTY(Joysticker);
    }

    enum class AxisOption : int32_t { Both = 0, Horizontal = 1, Vertical = 2 };
    using JoystickerMode = match::JoystickerMode;

    // Scene data.
    std::string path;       // the stick axis
    std::string flagPath;   // the finger-down flag
    std::string floatPath;  // the layout mode
    AxisOption axisOption = AxisOption::Both;
    float minMovement = 0;                         // offsets below it give a zero axis
    float maxMovement = 0;                         // the offset of a full axis
    engine::Ref<engine::RectTransform> container;  // touches are measured in its space
    engine::Ref<engine::RectTransform> moveItem;   // the knob
    engine::Ref<engine::RectTransform> bgItem;     // the ring
    float moveScale = 0;
    float bgMoveScale = 0;
    float maxBgDistance = 0;
    float maxMoveDistance = 0;  // the knob follows the finger within this radius
    float resumeTime = 0;       // seconds of the knob's return
    engine::Vector2 sensitivityValue;
    engine::Ref<engine::Graphic> normalInputArea;
    engine::Ref<engine::Graphic> fixedInputArea;
    engine::Vector2 maxAnchoredPosition;  // FixedFloating: upper corner of the ring's places

    static constexpr auto DeclaredFields() {
        using T = JoystickBinder;
        return std::make_tuple(
            engine::Field("path", &T::path), engine::Field("flagPath", &T::flagPath),
            engine::Field("floatPath", &T::floatPath), engine::Field("axisOption", &T::axisOption),
            engine::Field("minMovement", &T::minMovement),
            engine::Field("maxMovement", &T::maxMovement),
            engine::Field("container", &T::container), engine::Field("moveItem", &T::moveItem),
            engine::Field("bgItem", &T::bgItem), engine::Field("moveScale", &T::moveScale),
            engine::Field("bgMoveScale", &T::bgMoveScale),
            engine::Field("maxBgDistance", &T::maxBgDistance),
            engine::Field("maxMoveDistance", &T::maxMoveDistance),
            engine::Field("resumeTime", &T::resumeTime),
            engine::Field("sensitivityValue", &T::sensitivityValue),
            engine::Field("normalInputArea", &T::normalInputArea),
            engine::Field("fixedInputArea", &T::fixedInputArea),
            engine::Field("maxAnchoredPosition", &T::maxAnchoredPosition));
    }

    // Bound properties.
    const engine::Vector2& InputAxis() const { return inputAxis_; }
    void SetInputAxis(const engine::Vector2& value);
    bool PointerDown() const { return pointerDown_; }
    void SetPointerDown(bool value);
    JoystickerMode Joysticker() const { return joysticker_; }
    void SetJoysticker(JoystickerMode value);

    // The axis for a finger offset: zero inside the dead zone, then growing to full length
    // at maxMovement; a range with no width gives the full axis beyond the dead zone.
    engine::Vector2 AxisFor(const engine::Vector2& offset) const;

    const engine::Vector2& StartPosition() const { return startPosition_; }
    bool Initialized() const { return init_; }
    bool Resuming() const { return enableResume_; }
    int CurrentFingerID() const { return currentFingerID_; }

    void Start() override;
    void Update() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData&) override {}
    // The knob follows from the first pixel; the dead zone decides the axis.
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override {
        eventData.useDragThreshold = false;
    }

private:
    // Drops the input: zero axis, flag off, ring back at rest (hidden in Floating mode).
    void CancelInput();
    void ShowRing(bool show);
    void SelectInputArea();
    engine::Vector2 LocalPoint(const engine::PointerEventData& eventData) const;
    engine::Vector2 KnobInContainer() const;
    void SetKnob(const engine::Vector2& position);
    void SetRing(const engine::Vector2& position);

    std::shared_ptr<binding::Binding> binding_;
    std::shared_ptr<binding::Binding> flagBinding_;
    engine::Vector2 startPosition_;
    engine::Vector2 inputAxis_;
    core::Timer timer_;
    engine::Vector3 indicatorPosition_;
    engine::Vector2 bgPosition_;
    bool enableResume_ = false;
    engine::Vector2 previousPosition_;
    int currentFingerID_ = 0;
    engine::Vector2 bgOriginalPosition_;
    engine::Vector2 minAnchoredPosition_;
    bool pointerDown_ = false;
    JoystickerMode joysticker_ = JoystickerMode::Fixed;
    bool init_ = false;
};

ENGINE_ENUM(JoystickBinder::AxisOption, Both, Horizontal, Vertical)

}  // namespace match

CORE_TYPE_NAME(match::JoystickBinder, "Vorrel.DataBinding.JoystickBinder");
