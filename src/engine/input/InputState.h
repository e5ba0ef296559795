#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAxis.h"
#include "engine/input/InputEvent.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

// The input of one frame, built from the raw events that arrived since the previous frame.
// Each finger, key and mouse button changes at most once a frame: a release that arrives in
// the frame of its press (a quick tap) waits for the next frame, so that every press is seen
// as down for at least one frame and every release as up for one.
class InputState {
public:
    static constexpr float MultiTapTime = 0.5f;       // real seconds between taps
    static constexpr float MultiTapDistance = 50.0f;  // pixels between taps

    InputState();

    // Starts a new frame: `now` is the unscaled time and `deltaTime` the unscaled frame time.
    void Advance(const std::vector<InputEvent>& events, double now, float deltaTime);

    const std::vector<Touch>& Touches() const { return touches_; }
    const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents_; }

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool AnyKey() const { return !keysHeld_.empty() || MouseHeldAny(); }
    bool AnyKeyDown() const { return !keysDown_.empty() || MouseDownAny(); }

    Vector2 MousePosition() const { return mousePosition_; }
    Vector2 MouseDelta() const { return mouseDelta_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    // While set (the default), the first touch also acts as the mouse: its position is the
    // mouse position and any finger down holds mouse button 0.
    bool SimulateMouseWithTouches() const { return simulateMouse_; }
    void SetSimulateMouseWithTouches(bool value) { simulateMouse_ = value; }

    // Named axes and buttons; a name no entry has reads 0 / false (HasAxis tells).
    void AddAxis(InputAxis axis);
    void ClearAxes();
    bool HasAxis(std::string_view name) const;
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

private:
    struct Finger {
        Touch touch;
        double lastChange = 0;
    };
    struct Mouse {
        std::array<bool, 3> held{}, down{}, up{};
    };

    void Handle(const InputEvent& e, double now, std::vector<InputEvent>& deferred);
    bool HandleTouch(const InputEvent& e, double now);
    bool HandleKey(const InputEvent& e);
    bool HandleMouse(const InputEvent& e);
    void UpdateSimulatedMouse(bool touchHeldBefore);
    void UpdateAxes(float deltaTime);
    float RawValue(const InputAxis& axis) const;
    Finger* FindFinger(int id);
    bool MouseHeldAny() const;
    bool MouseDownAny() const;

    std::vector<Finger> fingers_;  // in touch-down order
    std::vector<Touch> touches_;
    std::vector<PointerEvent> pointerEvents_;
    std::vector<InputEvent> deferred_;  // waiting for the next frame, in arrival order

    std::set<KeyCode> keysHeld_, keysDown_, keysUp_;
    Mouse mouse_, simulated_;
    Vector2 mousePosition_, mouseDelta_;
    bool simulateMouse_ = true;

    double lastTapTime_ = -1e9;
    Vector2 lastTapPosition_;
    int lastTapCount_ = 0;

    std::vector<InputAxis> axes_;
    std::vector<float> axisValues_;  // smoothed value of each entry of axes_
};

}  // namespace engine
