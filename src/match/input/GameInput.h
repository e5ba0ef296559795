#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "match/input/TouchInput.h"

namespace match {

// Virtual buttons: maps named axes, named buttons and the gestures of a TouchInput to
// button flags. Axis and button flags are gathered every frame; gesture flags are set when
// the gesture arrives and last until the end of the frame. IsButtonDown tells a flag that is
// newly set in either set.
class GameInput : public engine::Component {
public:
    enum class VirtualButton : int32_t {
        None = 0,
        Left = 1,
        Right = 2,
        Up = 4,
        Down = 8,
        Bomb = 16,
        Skill = 32,
        SingleTap = 64,
    };
    enum class AxisInput : int32_t { None = 0, Negative = 1, Positive = 2, Button = 3 };
    enum class SwipeInput : int32_t {
        None = 0,
        SwipeUp = 1,
        SwipeDown = 2,
        SwipeLeft = 3,
        SwipeRight = 4,
        SingleTap = 5,
        DoubleTap = 6,
    };

    // One mapping: the axis or button named axisName, or the gesture, sets `input`.
    struct InputConfig {
        VirtualButton input = VirtualButton::None;
        AxisInput axisInput = AxisInput::None;
        std::string axisName;
        SwipeInput swipeInput = SwipeInput::None;

        static constexpr auto DeclaredFields() {
            using T = InputConfig;
            return std::make_tuple(engine::Field("input", &T::input),
                                   engine::Field("axisInput", &T::axisInput),
                                   engine::Field("axisName", &T::axisName),
                                   engine::Field("swipeInput", &T::swipeInput));
        }
    };

    std::vector<InputConfig> inputConfigs;
    engine::Ref<TouchInput> touchInput;
    bool enableDebug = false;
    bool enableInput = false;

    static constexpr auto DeclaredFields() {
        using T = GameInput;
        return std::make_tuple(engine::Field("inputConfigs", &T::inputConfigs),
                               engine::Field("touchInput", &T::touchInput),
                               engine::Field("enableDebug", &T::enableDebug),
                               engine::Field("enableInput", &T::enableInput));
    }

    VirtualButton currentButtonState = VirtualButton::None;
    VirtualButton lastButtonState = VirtualButton::None;
    VirtualButton currentSwipeState = VirtualButton::None;
    VirtualButton lastSwipeState = VirtualButton::None;

    // The live one; logs "Can not find GameInput instance" when there is none.
    static GameInput* Instance();

    bool EnableInput() const { return enableInput; }
    void SetEnableInput(bool value) { enableInput = value; }

    // False while input is disabled; else whether the flag is newly set in the button state
    // or in the gesture state (set now, clear in the previous frame).
    bool IsButtonDown(VirtualButton flag) const;
    // Sets or clears the flag in `state` (one of the four sets) while input is enabled.
    void SetButton(VirtualButton flag, bool pressed, VirtualButton& state) const;

    // The gesture handlers.
    void OnSwipeHandle(TouchInput::SwipeDirection direction);
    void OnSingleTapHandle();
    void OnDoubleTapHandle();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void AddSwipeFlags(SwipeInput gesture);
    // Runs at the end of every frame: the gesture flags of the frame become the last ones.
    void AfterFrame();

    static inline engine::Ref<GameInput> instance_;
};

ENGINE_FLAGS(GameInput::VirtualButton, None, Left, Right, Up, Down, Bomb, Skill, SingleTap)
ENGINE_ENUM(GameInput::AxisInput, None, Negative, Positive, Button)
ENGINE_ENUM(GameInput::SwipeInput, None, SwipeUp, SwipeDown, SwipeLeft, SwipeRight, SingleTap,
            DoubleTap)

constexpr GameInput::VirtualButton operator|(GameInput::VirtualButton a,
                                             GameInput::VirtualButton b) {
    return static_cast<GameInput::VirtualButton>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr GameInput::VirtualButton operator&(GameInput::VirtualButton a,
                                             GameInput::VirtualButton b) {
    return static_cast<GameInput::VirtualButton>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr GameInput::VirtualButton operator~(GameInput::VirtualButton a) {
    return static_cast<GameInput::VirtualButton>(~static_cast<int32_t>(a));
}

}  // namespace match
