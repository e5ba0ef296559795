/*
 * Wraps one engine touch record so that code can fill it in through setters and then take the
 * result. Nothing is checked or derived: setting the position, for instance, leaves the delta
 * position and the raw position as they were.
 */
#pragma once

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace match {

// Builds a synthetic touch record field by field.
class TouchCreator {
public:
    float deltaTime() const { return touch_.deltaTime; }
    void setDeltaTime(float value) { touch_.deltaTime = value; }
    int tapCount() const { return touch_.tapCount; }
    void setTapCount(int value) { touch_.tapCount = value; }
    engine::TouchPhase phase() const { return touch_.phase; }
    void setPhase(engine::TouchPhase value) { touch_.phase = value; }
    engine::Vector2 deltaPosition() const { return touch_.deltaPosition; }
    void setDeltaPosition(engine::Vector2 value) { touch_.deltaPosition = value; }
    int fingerId() const { return touch_.fingerId; }
    void setFingerId(int value) { touch_.fingerId = value; }
    engine::Vector2 position() const { return touch_.position; }
    void setPosition(engine::Vector2 value) { touch_.position = value; }
    engine::Vector2 rawPosition() const { return touch_.rawPosition; }
    void setRawPosition(engine::Vector2 value) { touch_.rawPosition = value; }

    // Returns a copy, so the creator can be changed and used again without altering touches
    // already made.
    engine::Touch Create() const { return touch_; }

private:
    engine::Touch touch_;
};

}  // namespace match
