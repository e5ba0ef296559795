#pragma once

#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/input/TouchCreator.h"

namespace match {

// Static touch queries over the current frame's input. Reading the touches watches the
// finger of the first touch: when it changes, TouchFingerChangeEvent carries the first
// touch's position on the bus. The stored touches and flags belong to the engine instance.
class InputHelper {
public:
    InputHelper() = delete;

    // The current touches.
    static std::vector<engine::Touch> Touches();
    // Any touch began this frame / ended this frame.
    static bool IsPressed();
    static bool IsUped();
    // Any touch exists; both store the touches and the answer.
    static bool IsPress();
    static bool GetPressState();

    // The first stored touch's fields; zero (or the frame time) when nothing is pressed.
    static engine::Vector2 TouchPos();
    static engine::Vector2 TouchDelPosition();
    static engine::Vector2 TouchRawPosition();
    static float TouchDeltaTime();
    // The frame time over the touch's delta time; 1 when that is not a finite number or
    // nothing is pressed.
    static float TouchDeltaRev();
    static std::vector<engine::Vector2> TouchPosArray();

    static engine::Vector3 MousePos();
    static engine::Vector3 tilt();
    // The back key went down this frame.
    static bool IsPressedBackButton();

    // Positions divided by the screen's width and height.
    static engine::Vector2 GetTouch01(const engine::Touch& touch);
    static engine::Vector2 TouchPos01();
    static engine::Vector3 MousePos01();

    // The stored state.
    static int fingerID();
    static const std::vector<engine::Touch>& curTouches();
    static bool isPress();
    static TouchCreator& lastFakeTouch();
};

}  // namespace match
