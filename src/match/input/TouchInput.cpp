/*
 * Turns the first touch into swipe and tap events, polling once per Update. Began opens
 * currentSwipe, later phases extend it, and Classify decides whether it has become a swipe; a lift
 * while it is still open becomes a tap, which Tap sorts by the time since the previous one.
 * Clearing currentSwipe after a swipe keeps the same touch from giving a second one.
 */
#include "match/input/TouchInput.h"

#include "engine/input/Input.h"
#include "engine/system/Screen.h"
#include "engine/time/Time.h"

namespace match {

namespace {

float Now() {
    return static_cast<float>(engine::Time::RealtimeSinceStartup());
}

}  // namespace

void TouchInput::Awake() {
    acceptInput_ = true;
}

void TouchInput::Update() {
    if (!acceptInput_) {
        // Drops a gesture in progress, so a finger still down when input is accepted again does
        // nothing until a new Began.
        currentSwipe.reset();
        wasDoubleTapped = false;
        return;
    }
    if (engine::Input::TouchCount() == 0)
        return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    const engine::Vector3 position(touch.position.x, touch.position.y, 0);
    using Phase = engine::TouchPhase;
    if (touch.phase == Phase::Began)
        currentSwipe = Swipe{position, 0, position, Now()};
    const bool moving = touch.phase == Phase::Moved || touch.phase == Phase::Ended ||
                        touch.phase == Phase::Canceled;
    if (moving && currentSwipe) {
        currentSwipe->end = position;
        currentSwipe->endTime = Now();
        const SwipeDirection direction = Classify(*currentSwipe);
        if (direction != SwipeDirection::None) {
            // Closed at once: the lift that follows is no tap.
            currentSwipe.reset();
            OnSwipe.Raise(direction);
        }
    }
    // Canceled is left out: it can complete a swipe above but does not count as a tap.
    if (touch.phase == Phase::Ended && currentSwipe &&
        Classify(*currentSwipe) == SwipeDirection::None) {
        OnTapScreen.Raise(position);
        Tap();
    }
}

TouchInput::SwipeDirection TouchInput::Classify(const Swipe& swipe) const {
    float dpi = engine::Screen::Dpi();
    if (dpi <= 1)
        dpi = FallbackDpi;
    // At 96 dpi and a minimum of 0.1 inches, a move shorter than 9.6 pixels is no swipe.
    if (engine::Vector3::Distance(swipe.start, swipe.end) / dpi < swipeInfo.minDistance)
        return SwipeDirection::None;
    const engine::Vector3 delta = swipe.end - swipe.start;
    const auto score = [&](const engine::Vector3& axis, float weight) {
        // A weight of 50 multiplies by 1.5, so 40 pixels up score 60 and beat 50 pixels to the
        // right at weight 0.
        return engine::Vector3::Dot(delta, axis) * (1 + weight * 0.01f);
    };
    const float up = score(engine::Vector3::Up(), swipeUpwardsWeight);
    SwipeDirection best = SwipeDirection::None;
    float bestScore = 0;
    if (up > 0) {
        best = SwipeDirection::Up;
        bestScore = up;
    }
    const std::pair<SwipeDirection, float> others[] = {
        {SwipeDirection::Down, score(engine::Vector3::Down(), swipeDownwardsWeight)},
        {SwipeDirection::Left, score(engine::Vector3::Left(), swipeHorizontalWeight)},
        {SwipeDirection::Right, score(engine::Vector3::Right(), swipeHorizontalWeight)},
    };
    for (const auto& [direction, value] : others) {
        if (value > bestScore) {
            best = direction;
            bestScore = value;
        }
    }
    return best;
}

void TouchInput::Tap() {
    OnSingleTap.Raise();
    const float now = Now();
    // With a duration of 0.3, taps at 1.0, 1.2 and 1.3 s give a delayed single, a double, and then
    // nothing beyond OnSingleTap. The third clears the flag, so a fourth at 1.4 s is a double
    // again.
    if (now - lastTapTime >= swipeInfo.doubleTapDuration) {
        wasDoubleTapped = false;
        OnDelayedSingleTap.Raise();
    } else if (!wasDoubleTapped) {
        OnDoubleTap.Raise();
        wasDoubleTapped = true;
    } else {
        wasDoubleTapped = false;
    }
    lastTapTime = now;
}

}  // namespace match
