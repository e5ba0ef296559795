#include "match/player/JoystickBinder.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace match {

namespace {

engine::Vector2 Lerp(const engine::Vector2& a, const engine::Vector2& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

}  // namespace

// ---- Properties ----

void JoystickBinder::SetInputAxis(const engine::Vector2& value) {
    if (!(value == inputAxis_))
        inputAxis_ = value;
}

void JoystickBinder::SetPointerDown(bool value) {
    if (value == pointerDown_)
        return;
    pointerDown_ = value;
    if (flagBinding_ && flagBinding_->IsBound())
        flagBinding_->UpdateSource();
}

void JoystickBinder::SetJoysticker(JoystickerMode value) {
    if (value == joysticker_)
        return;
    joysticker_ = value;
    CancelInput();
    ShowRing(joysticker_ != JoystickerMode::Floating);
    if (joysticker_ != JoystickerMode::Floating && init_) {
        SetRing(bgOriginalPosition_);
        SetKnob(engine::Vector2(indicatorPosition_.x, indicatorPosition_.y));
    }
    SelectInputArea();
}

engine::Vector2 JoystickBinder::AxisFor(const engine::Vector2& offset) const {
    float length = offset.Magnitude();
    if (length < minMovement)
        return engine::Vector2::Zero();
    const engine::Vector2 direction = offset.Normalized();
    engine::Vector2 axis = direction;
    if (maxMovement > minMovement) {
        length = std::clamp(length, minMovement, maxMovement);
        axis = direction * ((length - minMovement) / (maxMovement - minMovement));
    }
    if (axisOption == AxisOption::Horizontal)
        axis.y = 0;
    else if (axisOption == AxisOption::Vertical)
        axis.x = 0;
    return axis;
}

// ---- Set-up and frames ----

void JoystickBinder::Start() {
    SetJoysticker(JoystickerMode::Floating);
    timer_ = core::Timer(resumeTime);
    using Mode = binding::Binding::BindingMode;
    const auto resetSource = binding::Binding::ControlFlags::ResetSourceValue;
    const core::ObjectHandle self(this);
    binding_ = std::make_shared<binding::Binding>(path, self, "InputAxis", Mode::OneWayToSource);
    binding_->SetFlags(resetSource);
    flagBinding_ =
        std::make_shared<binding::Binding>(flagPath, self, "PointerDown", Mode::OneWayToSource);
    flagBinding_->SetFlags(resetSource);
    bindings_ = {binding_, flagBinding_,
                 std::make_shared<binding::Binding>(floatPath, self, "Joysticker", Mode::OneWay)};
    AddBindingsToContext();

    ShowRing(joysticker_ != JoystickerMode::Floating);
    if (bgItem) {
        // The ring's anchored position is then its offset from its parent's centre.
        const engine::Vector3 world = bgItem->Position();
        bgItem->SetAnchorMin({0.5f, 0.5f});
        bgItem->SetAnchorMax({0.5f, 0.5f});
        bgItem->SetPosition(world);
    }
    const engine::Vector2 ring = bgItem ? bgItem->AnchoredPosition() : engine::Vector2::Zero();
    minAnchoredPosition_ = ring;
    indicatorPosition_ = joysticker_ == JoystickerMode::Floating || !moveItem
                             ? engine::Vector3::Zero()
                             : moveItem->AnchoredPosition3D();
    bgPosition_ = ring;
    bgOriginalPosition_ = ring;
    init_ = true;
    SelectInputArea();
}

void JoystickBinder::Update() {
    if (pointerDown_ && binding_ && binding_->IsBound())
        binding_->UpdateSource();
    if (!enableResume_ || !moveItem)
        return;
    timer_.Update();
    const float t = timer_.NormalizedTime();
    moveItem->SetAnchoredPosition(
        Lerp(moveItem->AnchoredPosition(), {indicatorPosition_.x, indicatorPosition_.y}, t));
    if (bgItem && joysticker_ == JoystickerMode::FixedFloating)
        SetRing(Lerp(bgItem->AnchoredPosition(), bgOriginalPosition_, t));
    else if (bgItem && joysticker_ == JoystickerMode::Floating)
        SetRing(Lerp(bgItem->AnchoredPosition(), bgPosition_, t));
    if (timer_.IsEnd()) {
        timer_.Reset();
        enableResume_ = false;
    }
}

// ---- Pointer events ----

void JoystickBinder::OnPointerDown(engine::PointerEventData& eventData) {
    SetInputAxis(engine::Vector2::Zero());
    const engine::Vector2 local = LocalPoint(eventData);
    switch (joysticker_) {
        case JoystickerMode::Fixed:
            startPosition_ = KnobInContainer();
            previousPosition_ = startPosition_;
            SetRing(bgPosition_);
            break;
        case JoystickerMode::FixedFloating:
            startPosition_ = {std::clamp(local.x, minAnchoredPosition_.x, maxAnchoredPosition.x),
                              std::clamp(local.y, minAnchoredPosition_.y, maxAnchoredPosition.y)};
            SetRing(startPosition_);
            SetKnob(engine::Vector2::Zero());
            previousPosition_ = startPosition_;
            break;
        case JoystickerMode::Floating:
            startPosition_ = local;
            previousPosition_ = local;
            SetRing(local);
            SetKnob(engine::Vector2::Zero());
            break;
    }
    SetPointerDown(true);
    enableResume_ = false;
    currentFingerID_ = eventData.pointerId;
}

void JoystickBinder::OnDrag(engine::PointerEventData& eventData) {
    if (!pointerDown_ || eventData.pointerId != currentFingerID_)
        return;
    const engine::Vector2 local = LocalPoint(eventData);
    const engine::Vector2 offset = local - startPosition_;
    const bool floating = joysticker_ == JoystickerMode::Floating;
    const engine::Vector2 fromCentre = floating ? local - previousPosition_ : offset;
    const float a = fromCentre.Magnitude();
    const engine::Vector2 direction = fromCentre.Normalized();
    if (a <= maxMoveDistance) {
        SetKnob(direction * a);
    } else {
        const engine::Vector2 knob = direction * maxMoveDistance;
        SetKnob(knob);
        if (floating) {
            // The ring is dragged along behind the finger.
            SetRing(local - knob);
            previousPosition_ = local - knob;
            startPosition_ = previousPosition_;
        }
    }
    if (offset.Magnitude() >= minMovement && bgItem && !bgItem->GetGameObject().ActiveSelf())
        ShowRing(true);
    SetInputAxis(AxisFor(offset));
}

void JoystickBinder::OnPointerUp(engine::PointerEventData& eventData) {
    if (eventData.pointerId != currentFingerID_)
        return;
    SetInputAxis(engine::Vector2::Zero());
    if (joysticker_ == JoystickerMode::Floating)
        ShowRing(false);
    SetPointerDown(false);
    if (joysticker_ != JoystickerMode::Floating) {
        timer_.Reset();
        enableResume_ = true;
    }
}

void JoystickBinder::CancelInput() {
    SetInputAxis(engine::Vector2::Zero());
    if (joysticker_ == JoystickerMode::Floating) {
        ShowRing(false);
    } else {
        ShowRing(true);
        if (init_) {
            SetRing(bgOriginalPosition_);
            SetKnob(engine::Vector2::Zero());
        }
    }
    SetPointerDown(false);
}

// ---- Widgets ----

void JoystickBinder::ShowRing(bool show) {
    if (bgItem)
        bgItem->GetGameObject().SetActive(show);
}

void JoystickBinder::SelectInputArea() {
    const bool fixed = joysticker_ == JoystickerMode::Fixed;
    if (fixedInputArea)
        fixedInputArea->SetRaycastTarget(fixed);
    if (normalInputArea)
        normalInputArea->SetRaycastTarget(!fixed);
}

engine::Vector2 JoystickBinder::LocalPoint(const engine::PointerEventData& eventData) const {
    engine::Vector2 local;
    if (container)
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *container, eventData.position, eventData.pressEventCamera.Get(), local);
    return local;
}

engine::Vector2 JoystickBinder::KnobInContainer() const {
    if (!moveItem || !container)
        return engine::Vector2::Zero();
    const engine::Vector3 local = container->InverseTransformPoint(moveItem->Position());
    return {local.x, local.y};
}

void JoystickBinder::SetKnob(const engine::Vector2& position) {
    if (moveItem)
        moveItem->SetAnchoredPosition(position);
}

void JoystickBinder::SetRing(const engine::Vector2& position) {
    if (bgItem)
        bgItem->SetAnchoredPosition(position);
}

}  // namespace match
