/*
 * Turns the raw events of a frame into state that the queries read until the next Advance. Advance
 * clears last frame's presses and releases, replays the events that had to wait ahead of the new
 * ones, and sends each through Handle to the touch, key or mouse handler. A handler returns false
 * when the event would hide a press or release already made this frame, and the event then moves
 * to deferred_. The simulated mouse, the mouse delta and the axes follow in that order, since each
 * reads what the step before it produced.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

bool ValidButton(int button) {
    return button >= 0 && button < 3;
}

// What changes at most once a frame: a finger, a key or a mouse button (a mouse move never
// waits).
std::optional<std::pair<int, int>> ChannelOf(const InputEvent& e) {
    using Type = InputEvent::Type;
    switch (e.type) {
        case Type::TouchDown:
        case Type::TouchMove:
        case Type::TouchUp:
        case Type::TouchCancel:
            // The first number keeps the kinds apart, so finger 0 as {0, 0} never blocks mouse
            // button 0 as {2, 0}.
            return std::pair{0, e.id};
        case Type::KeyDown:
        case Type::KeyUp:
            return std::pair{1, static_cast<int>(e.key)};
        case Type::MouseDown:
        case Type::MouseUp:
            return std::pair{2, e.id};
        case Type::MouseMove:
            break;
    }
    return std::nullopt;
}

InputAxis KeyAxis(std::string name, KeyCode negative, KeyCode positive, KeyCode altNegative,
                  KeyCode altPositive) {
    InputAxis axis;
    axis.name = std::move(name);
    axis.negative = negative;
    axis.positive = positive;
    axis.altNegative = altNegative;
    axis.altPositive = altPositive;
    return axis;
}

InputAxis MouseAxis(std::string name, InputAxis::Source source) {
    InputAxis axis;
    axis.name = std::move(name);
    axis.source = source;
    axis.sensitivity = 0.1f;
    return axis;
}

}  // namespace

// Entries without a negative key read 0 or 1 raw. GetKey reads Mouse0 to Mouse2 as mouse buttons,
// so Fire1 is also held by a finger while touches simulate the mouse.
InputState::InputState() {
    using enum KeyCode;
    const KeyCode none = KeyCode::None;
    AddAxis(KeyAxis("Horizontal", LeftArrow, RightArrow, A, D));
    AddAxis(KeyAxis("Vertical", DownArrow, UpArrow, S, W));
    AddAxis(KeyAxis("Fire1", none, LeftControl, none, Mouse0));
    AddAxis(KeyAxis("Fire2", none, LeftAlt, none, Mouse1));
    AddAxis(KeyAxis("Fire3", none, LeftShift, none, Mouse2));
    AddAxis(KeyAxis("Jump", none, Space, none, none));
    AddAxis(KeyAxis("Submit", none, Return, none, none));
    AddAxis(KeyAxis("Cancel", none, Escape, none, none));
    AddAxis(MouseAxis("Mouse X", InputAxis::Source::MouseX));
    AddAxis(MouseAxis("Mouse Y", InputAxis::Source::MouseY));
}

void InputState::Advance(const std::vector<InputEvent>& events, double now, float deltaTime) {
    // Fingers lifted last frame are gone; the others stand still until an event moves them.
    std::erase_if(fingers_, [](const Finger& f) { return IsOver(f.touch.phase); });
    for (Finger& f : fingers_) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = Vector2::Zero();
    }
    // Lifted fingers were erased above, so this tells whether a finger was still down when the
    // last frame ended; UpdateSimulatedMouse compares it with the state after this frame's events.
    const bool touchHeldBefore = !fingers_.empty();
    keysDown_.clear();
    keysUp_.clear();
    mouse_.down = {};
    mouse_.up = {};
    pointerEvents_.clear();
    const Vector2 mouseBefore = mousePosition_;

    // Handle refills deferred_ while this list is walked, so the old contents have to move out
    // first. The waiting events go ahead of the new ones, which keeps each finger, key and button
    // in arrival order.
    std::vector<InputEvent> pending = std::move(deferred_);
    deferred_.clear();
    pending.insert(pending.end(), events.begin(), events.end());
    for (const InputEvent& e : pending)
        Handle(e, now, deferred_);

    UpdateSimulatedMouse(touchHeldBefore);
    mouseDelta_ = mousePosition_ - mouseBefore;
    touches_.clear();
    for (const Finger& f : fingers_)
        touches_.push_back(f.touch);
    UpdateAxes(deltaTime);
}

void InputState::Handle(const InputEvent& e, double now, std::vector<InputEvent>& deferred) {
    using Type = InputEvent::Type;
    // Once one event of a finger, key or button waits, the later ones wait behind it.
    const auto channel = ChannelOf(e);
    // A key that goes down, up and down again within one frame takes three frames: the first press
    // is handled now, the release is refused by HandleKey, and the second press queues here behind
    // it. Without this check that second press would pass for a repeat of the held key and be
    // lost.
    if (channel && std::any_of(deferred.begin(), deferred.end(),
                               [&](const InputEvent& d) { return ChannelOf(d) == channel; })) {
        deferred.push_back(e);
        return;
    }
    // A handler returns false before it changes anything, so the same event can be run again in
    // the next frame; dropped events count as handled.
    bool handled = true;
    switch (e.type) {
        case Type::TouchDown:
        case Type::TouchMove:
        case Type::TouchUp:
        case Type::TouchCancel:
            handled = HandleTouch(e, now);
            break;
        case Type::KeyDown:
        case Type::KeyUp:
            handled = HandleKey(e);
            break;
        case Type::MouseMove:
        case Type::MouseDown:
        case Type::MouseUp:
            handled = HandleMouse(e);
            break;
    }
    if (!handled)
        deferred.push_back(e);
}

InputState::Finger* InputState::FindFinger(int id) {
    for (Finger& f : fingers_)
        if (f.touch.fingerId == id)
            return &f;
    return nullptr;
}

bool InputState::HandleTouch(const InputEvent& e, double now) {
    using Type = InputEvent::Type;
    Finger* finger = FindFinger(e.id);
    if (finger && IsOver(finger->touch.phase))
        return false;  // lifted this frame: anything new for this finger waits
    if (e.type == Type::TouchDown && !finger) {
        Finger f;
        f.touch.fingerId = e.id;
        f.touch.position = f.touch.rawPosition = e.position;
        f.touch.phase = TouchPhase::Began;
        f.touch.tapCount = 1;
        // The time runs from the last lift to this touch: a lift at 1.0 s and a new touch at 1.3
        // s, no more than 50 pixels away, give a count one higher, while a touch at 1.6 s starts
        // again at 1.
        if (now - lastTapTime_ <= MultiTapTime &&
            Vector2::Distance(e.position, lastTapPosition_) <= MultiTapDistance)
            f.touch.tapCount = lastTapCount_ + 1;
        f.lastChange = now;
        fingers_.push_back(f);
        pointerEvents_.push_back({e.id, PointerPhase::Down, e.position, Vector2::Zero(), true});
        return true;
    }
    if (!finger)
        return true;  // a move or release of a finger never seen down: dropped
    Touch& t = finger->touch;
    if (t.phase == TouchPhase::Began)
        return false;  // it went down this frame: the change shows next frame
    // Measured from the previous event for the pointer event, while deltaPosition sums the frame:
    // moves from x 10 to 14 and then 19 give deltas of 4 and 5 and a deltaPosition of 9.
    const Vector2 delta = e.position - t.position;
    t.deltaPosition += delta;
    t.position = e.position;
    // Events of one Advance share the same now, so a second one would otherwise overwrite the real
    // interval with 0.
    if (now != finger->lastChange) {
        t.deltaTime = static_cast<float>(now - finger->lastChange);
        finger->lastChange = now;
    }
    if (e.type == Type::TouchDown || e.type == Type::TouchMove) {
        t.phase = TouchPhase::Moved;
        pointerEvents_.push_back({e.id, PointerPhase::Move, e.position, delta, true});
        return true;
    }
    const bool canceled = e.type == Type::TouchCancel;
    t.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    pointerEvents_.push_back({e.id, PointerPhase::Up, e.position, delta, false, canceled});
    if (!canceled) {
        lastTapTime_ = now;
        lastTapPosition_ = e.position;
        lastTapCount_ = t.tapCount;
    }
    return true;
}

bool InputState::HandleKey(const InputEvent& e) {
    // None marks an unset axis key, so it must not enter keysHeld_, or axes with an unset key
    // would read as pressed.
    if (e.key == KeyCode::None)
        return true;
    if (e.type == InputEvent::Type::KeyDown) {
        if (keysUp_.count(e.key))
            return false;
        if (keysHeld_.insert(e.key).second)
            keysDown_.insert(e.key);  // a repeat of a held key is no new press
        return true;
    }
    if (keysDown_.count(e.key))
        return false;
    if (keysHeld_.erase(e.key))
        keysUp_.insert(e.key);
    return true;
}

bool InputState::HandleMouse(const InputEvent& e) {
    using Type = InputEvent::Type;
    if (e.type == Type::MouseMove) {
        const Vector2 delta = e.position - mousePosition_;
        mousePosition_ = e.position;
        if (delta.SqrMagnitude() > 0)
            pointerEvents_.push_back({PointerEvent::MousePointerId, PointerPhase::Move, e.position,
                                      delta, mouse_.held[0]});
        return true;
    }
    if (!ValidButton(e.id))
        return true;
    const size_t b = static_cast<size_t>(e.id);
    const bool down = e.type == Type::MouseDown;
    // The opposite change was already made this frame. The test comes before mousePosition_ is
    // set, so a waiting event leaves no trace yet.
    if (down ? mouse_.up[b] : mouse_.down[b])
        return false;
    const Vector2 delta = e.position - mousePosition_;
    mousePosition_ = e.position;
    if (down == mouse_.held[b])
        return true;  // already in that state
    mouse_.held[b] = down;
    (down ? mouse_.down : mouse_.up)[b] = true;
    // Pointer events follow the left button alone; the other two are seen through the button
    // queries.
    if (b == 0)
        pointerEvents_.push_back({PointerEvent::MousePointerId,
                                  down ? PointerPhase::Down : PointerPhase::Up, e.position,
                                  down ? Vector2::Zero() : delta, down});
    return true;
}

// The simulated button 0 is the state of all fingers together: it goes down with the first finger
// and up with the last. If one finger lifts and another lands in the same frame, the button stays
// held with no edge.
void InputState::UpdateSimulatedMouse(bool touchHeldBefore) {
    simulated_ = {};
    if (!simulateMouse_)
        return;
    const bool heldNow = std::any_of(fingers_.begin(), fingers_.end(),
                                     [](const Finger& f) { return !IsOver(f.touch.phase); });
    simulated_.held[0] = heldNow;
    simulated_.down[0] = heldNow && !touchHeldBefore;
    simulated_.up[0] = !heldNow && touchHeldBefore;
    // The finger that touched first leads the mouse. One lifted this frame is still in the list,
    // so the mouse ends at the place of the lift.
    if (!fingers_.empty())
        mousePosition_ = fingers_.front().touch.position;
}

bool InputState::GetKey(KeyCode key) const {
    // Mouse buttons are stored apart from the keys, so their key codes are turned into indexes:
    // Mouse1 gives 1. This relies on Mouse0, Mouse1 and Mouse2 having consecutive values.
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2)
        return GetMouseButton(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
    return keysHeld_.count(key) > 0;
}

bool InputState::GetKeyDown(KeyCode key) const {
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2)
        return GetMouseButtonDown(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
    return keysDown_.count(key) > 0;
}

bool InputState::GetKeyUp(KeyCode key) const {
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2)
        return GetMouseButtonUp(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
    return keysUp_.count(key) > 0;
}

bool InputState::GetMouseButton(int button) const {
    if (!ValidButton(button))
        return false;
    const size_t b = static_cast<size_t>(button);
    return mouse_.held[b] || simulated_.held[b];
}

bool InputState::GetMouseButtonDown(int button) const {
    if (!ValidButton(button))
        return false;
    const size_t b = static_cast<size_t>(button);
    return mouse_.down[b] || simulated_.down[b];
}

bool InputState::GetMouseButtonUp(int button) const {
    if (!ValidButton(button))
        return false;
    const size_t b = static_cast<size_t>(button);
    return mouse_.up[b] || simulated_.up[b];
}

bool InputState::MouseHeldAny() const {
    for (int b = 0; b < 3; ++b)
        if (GetMouseButton(b))
            return true;
    return false;
}

bool InputState::MouseDownAny() const {
    for (int b = 0; b < 3; ++b)
        if (GetMouseButtonDown(b))
            return true;
    return false;
}

void InputState::AddAxis(InputAxis axis) {
    // axes_ and axisValues_ are matched by index, so they must grow and clear together.
    axes_.push_back(std::move(axis));
    axisValues_.push_back(0.0f);
}

void InputState::ClearAxes() {
    axes_.clear();
    axisValues_.clear();
}

bool InputState::HasAxis(std::string_view name) const {
    return std::any_of(axes_.begin(), axes_.end(),
                       [&](const InputAxis& a) { return a.name == name; });
}

float InputState::RawValue(const InputAxis& axis) const {
    switch (axis.source) {
        case InputAxis::Source::MouseX:
            return mouseDelta_.x * axis.sensitivity;
        case InputAxis::Source::MouseY:
            return mouseDelta_.y * axis.sensitivity;
        case InputAxis::Source::Keys:
            break;
    }
    const bool positive = GetKey(axis.positive) || GetKey(axis.altPositive);
    const bool negative = GetKey(axis.negative) || GetKey(axis.altNegative);
    // Opposite directions held together cancel out to 0.
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

void InputState::UpdateAxes(float deltaTime) {
    for (size_t i = 0; i < axes_.size(); ++i) {
        const InputAxis& axis = axes_[i];
        const float raw = RawValue(axis);
        if (axis.source != InputAxis::Source::Keys) {
            axisValues_[i] = raw;
            continue;
        }
        float value = axisValues_[i];
        // With 0.6 reached to the right and left now pressed, the product is negative, so the
        // value restarts at 0; at sensitivity 3 and a 0.1 s frame it then reads -0.3 instead of
        // 0.3.
        if (axis.snap && raw * value < 0)
            value = 0;
        const float rate = raw != 0 ? axis.sensitivity : axis.gravity;
        axisValues_[i] = Mathf::MoveTowards(value, raw, rate * deltaTime);
    }
}

// A later entry needs a strictly larger magnitude, so of two entries at 1 and -1 the one added
// first wins.
float InputState::GetAxis(std::string_view name) const {
    float best = 0;
    for (size_t i = 0; i < axes_.size(); ++i)
        if (axes_[i].name == name && std::fabs(axisValues_[i]) > std::fabs(best))
            best = axisValues_[i];
    return best;
}

// Computed on the call from the held keys and the mouse delta, without the smoothing kept in
// axisValues_.
float InputState::GetAxisRaw(std::string_view name) const {
    float best = 0;
    for (const InputAxis& axis : axes_) {
        if (axis.name != name)
            continue;
        const float raw = RawValue(axis);
        if (std::fabs(raw) > std::fabs(best))
            best = raw;
    }
    return best;
}

bool InputState::GetButton(std::string_view name) const {
    return std::any_of(axes_.begin(), axes_.end(), [&](const InputAxis& a) {
        return a.name == name && (GetKey(a.positive) || GetKey(a.altPositive));
    });
}

// Edges are judged per key: pressing the alternate key while the main one is held counts as a new
// press.
bool InputState::GetButtonDown(std::string_view name) const {
    return std::any_of(axes_.begin(), axes_.end(), [&](const InputAxis& a) {
        return a.name == name && (GetKeyDown(a.positive) || GetKeyDown(a.altPositive));
    });
}

bool InputState::GetButtonUp(std::string_view name) const {
    return std::any_of(axes_.begin(), axes_.end(), [&](const InputAxis& a) {
        return a.name == name && (GetKeyUp(a.positive) || GetKeyUp(a.altPositive));
    });
}

}  // namespace engine
