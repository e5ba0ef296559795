/*
 * Sets local x from the timer and leaves y and z alone: a curve value of 0.5 with xOffset 2 gives
 * x = 1.
 */
#include "ui/models/UI3DModelFloat.h"

#include "engine/object/Transform.h"

namespace ui {

void UI3DModelFloat::Start() {
    timer = core::Timer(duration, false);
}

void UI3DModelFloat::Update() {
    timer.Update();
    if (timer.IsEnd())
        timer.Reset();
    engine::Transform& transform = GetTransform();
    engine::Vector3 position = transform.LocalPosition();
    position.x = curve.Evaluate(timer.NormalizedTime()) * xOffset;
    transform.SetLocalPosition(position);
}

}  // namespace ui
