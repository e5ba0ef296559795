#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>

#include "core/Event.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace match {

// Reads the first touch as a gesture: a swipe as soon as the finger has moved far enough
// (before it lifts), otherwise a tap on the lift, with single, delayed single and double
// taps. Times are real seconds since start-up; distances are measured in inches.
class TouchInput : public engine::Component {
public:
    enum class SwipeDirection : int32_t { Up = 0, Down = 1, Left = 2, Right = 3, None = 4 };

    struct InputInfo {
        float minDistance = 0.1f;        // inches a finger must move for a swipe
        float doubleTapDuration = 0.3f;  // seconds within which a second tap is a double tap

        static constexpr auto DeclaredFields() {
            return std::make_tuple(
                engine::Field("minDistance", &InputInfo::minDistance),
                engine::Field("doubleTapDuration", &InputInfo::doubleTapDuration));
        }
    };

    // An open gesture: where and when the finger went down, and where it is now.
    struct Swipe {
        engine::Vector3 end;
        float endTime = 0;
        engine::Vector3 start;
        float startTime = 0;
    };

    // The dots per inch assumed when the screen reports none.
    static constexpr float FallbackDpi = 96;

    InputInfo swipeInfo;
    // Percentages added to the weight of each direction.
    float swipeDownwardsWeight = 0;
    float swipeHorizontalWeight = 0;
    float swipeUpwardsWeight = 0;

    static constexpr auto DeclaredFields() {
        using T = TouchInput;
        return std::make_tuple(engine::Field("swipeInfo", &T::swipeInfo),
                               engine::Field("swipeDownwardsWeight", &T::swipeDownwardsWeight),
                               engine::Field("swipeHorizontalWeight", &T::swipeHorizontalWeight),
                               engine::Field("swipeUpwardsWeight", &T::swipeUpwardsWeight));
    }

    std::optional<Swipe> currentSwipe;
    // The first tap is always a single one, however soon after start-up it comes.
    float lastTapTime = -std::numeric_limits<float>::infinity();
    bool wasDoubleTapped = false;

    core::Event<> OnDelayedSingleTap;
    core::Event<> OnDoubleTap;
    core::Event<> OnSingleTap;
    core::Event<SwipeDirection> OnSwipe;
    core::Event<engine::Vector3> OnTapScreen;  // the touch position

    bool AcceptInput() const { return acceptInput_; }
    void SetAcceptInput(bool value) { acceptInput_ = value; }

    // The direction of a gesture: None when it is shorter than minDistance, else the
    // direction with the largest weighted component (ties keep Up, Down, Left, Right order).
    SwipeDirection Classify(const Swipe& swipe) const;

    void Awake() override;
    void Update() override;

private:
    void Tap();

    bool acceptInput_ = false;
};

ENGINE_ENUM(TouchInput::SwipeDirection, Up, Down, Left, Right, None)

}  // namespace match
