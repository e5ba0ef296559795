/*
 * Merges polled axes and buttons with gesture callbacks into bit flags that callers query through
 * IsButtonDown. Each source keeps a current and a last set, and a press is a flag found in the
 * first but not in the second. The button sets roll over in Update, the gesture sets at the end of
 * the frame. Every flag passes through SetButton, which ignores it while input is disabled.
 */
#include "match/input/GameInput.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"

namespace match {

namespace {

using VirtualButton = GameInput::VirtualButton;

bool Has(VirtualButton state, VirtualButton flag) {
    // True when any bit overlaps, so a combined flag matches if one of its buttons is set.
    return (state & flag) != VirtualButton::None;
}

}  // namespace

GameInput* GameInput::Instance() {
    if (GameInput* live = instance_.Get())
        return live;
    engine::Log::Info("Can not find GameInput instance");
    return nullptr;
}

bool GameInput::IsButtonDown(VirtualButton flag) const {
    if (!enableInput)
        return false;
    // A button held for two frames is down only in the first, since by the second its flag is in
    // both sets. Asking for Left and Right together (3) while Left is still held gives false even
    // as Right goes down, because the last state already overlaps.
    return (Has(currentButtonState, flag) && !Has(lastButtonState, flag)) ||
           (Has(currentSwipeState, flag) && !Has(lastSwipeState, flag));
}

void GameInput::SetButton(VirtualButton flag, bool pressed, VirtualButton& state) const {
    if (!enableInput)
        return;
    // Clearing keeps the other bits: state 5 without Up (4) leaves Left (1).
    state = pressed ? state | flag : state & ~flag;
}

void GameInput::Awake() {
    instance_ = this;
    if (TouchInput* touch = touchInput.Get()) {
        touch->OnSwipe.Add({this, &GameInput::OnSwipeHandle});
        touch->OnDoubleTap.Add({this, &GameInput::OnDoubleTapHandle});
        touch->OnSingleTap.Add({this, &GameInput::OnSingleTapHandle});
    }
    // Gestures arrive by callback, so rolling their flags in Update could wipe one that came
    // earlier in the same frame.
    Own(engine::Engine::Get().EndOfFrame().Subscribe([this] { AfterFrame(); }));
}

void GameInput::OnDestroy() {
    // The gesture reader may have gone first: only a live one is told.
    if (TouchInput* touch = touchInput.Get()) {
        touch->OnSwipe.Remove({this, &GameInput::OnSwipeHandle});
        touch->OnDoubleTap.Remove({this, &GameInput::OnDoubleTapHandle});
        touch->OnSingleTap.Remove({this, &GameInput::OnSingleTapHandle});
    }
}

void GameInput::OnDisable() {
    // A newer instance may have taken the slot in its Awake; disabling an older one must not empty
    // it.
    if (instance_.Get() == this)
        instance_.Reset();
}

void GameInput::Update() {
    // The copy must come before the reset, or every held button would look newly pressed each
    // frame.
    lastButtonState = currentButtonState;
    currentButtonState = VirtualButton::None;
    for (const InputConfig& config : inputConfigs) {
        bool held = false;
        switch (config.axisInput) {
            case AxisInput::Negative:
                held = engine::Input::GetAxisRaw(config.axisName) < 0;
                break;
            case AxisInput::Positive:
                held = engine::Input::GetAxisRaw(config.axisName) > 0;
                break;
            case AxisInput::Button:
                held = engine::Input::GetButton(config.axisName);
                break;
            case AxisInput::None:
                break;
        }
        if (held)
            SetButton(config.input, true, currentButtonState);
    }
}

// The same gesture in two successive frames counts as one press, as its flag is then in both sets.
void GameInput::AfterFrame() {
    lastSwipeState = currentSwipeState;
    currentSwipeState = VirtualButton::None;
}

void GameInput::OnSwipeHandle(TouchInput::SwipeDirection direction) {
    using Direction = TouchInput::SwipeDirection;
    SwipeInput gesture = SwipeInput::None;
    switch (direction) {
        case Direction::Up:
            gesture = SwipeInput::SwipeUp;
            break;
        case Direction::Down:
            gesture = SwipeInput::SwipeDown;
            break;
        case Direction::Left:
            gesture = SwipeInput::SwipeLeft;
            break;
        case Direction::Right:
            gesture = SwipeInput::SwipeRight;
            break;
        case Direction::None:
            break;
        default:
            engine::Log::Error("Unhandled swipe direction " +
                               std::to_string(static_cast<int32_t>(direction)));
            break;
    }
    AddSwipeFlags(gesture);
}

void GameInput::OnSingleTapHandle() {
    AddSwipeFlags(SwipeInput::SingleTap);
}

void GameInput::OnDoubleTapHandle() {
    AddSwipeFlags(SwipeInput::DoubleTap);
}

void GameInput::AddSwipeFlags(SwipeInput gesture) {
    if (gesture == SwipeInput::None)
        return;
    // No early exit, as several mappings may share a gesture: Up (4) and SingleTap (64) on one
    // swipe add up to 68.
    for (const InputConfig& config : inputConfigs)
        if (config.swipeInput == gesture)
            SetButton(config.input, true, currentSwipeState);
}

}  // namespace match
