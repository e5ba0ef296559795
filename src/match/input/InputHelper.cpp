/*
 * Answers touch queries by polling the engine and keeping a little state per engine instance.
 * Touches is the one place that reads the engine's touches and tracks the first finger; IsPress
 * goes through it and stores the result, and the queries about the first touch call GetPressState
 * before reading the stored list. A plain-looking query can therefore raise
 * TouchFingerChangeEvent, while the accessors at the end return what earlier queries left, without
 * polling.
 */
#include "match/input/InputHelper.h"

#include <cmath>

#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Screen.h"
#include "engine/time/Time.h"

namespace match {

namespace {

// The stored state, one per engine.
struct InputHelperState {
    TouchCreator lastFakeTouch;
    int fingerID = -1;
    // Holds eleven default records until the first IsPress replaces the list, so curTouches() is
    // not empty before that, although isPress is false.
    std::vector<engine::Touch> curTouches = std::vector<engine::Touch>(11);
    bool isPress = false;
};

InputHelperState& State() {
    return engine::Engine::Get().Local<InputHelperState>();
}

engine::Vector2 PerScreen(engine::Vector2 position) {
    return {position.x / static_cast<float>(engine::Screen::Width()),
            position.y / static_cast<float>(engine::Screen::Height())};
}

}  // namespace

std::vector<engine::Touch> InputHelper::Touches() {
    std::vector<engine::Touch> touches = engine::Input::Touches();
    InputHelperState& state = State();
    if (touches.empty()) {
        // Forgetting the finger makes the next touch count as a change even when it reuses the
        // same id.
        state.fingerID = -1;
    } else if (touches.front().fingerId != state.fingerID) {
        // Stored before the event goes out, so a handler that queries touches while it is being
        // raised finds the id already matching and does not raise it again.
        state.fingerID = touches.front().fingerId;
        core::TouchFingerChangeEvent event;
        event.pos = engine::Vector3(touches.front().position.x, touches.front().position.y, 0);
        core::EventManager::Instance().TriggerEvent(event);
    }
    return touches;
}

bool InputHelper::IsPressed() {
    for (const engine::Touch& touch : Touches())
        if (touch.phase == engine::TouchPhase::Began)
            return true;
    return false;
}

bool InputHelper::IsUped() {
    for (const engine::Touch& touch : Touches())
        if (touch.phase == engine::TouchPhase::Ended)
            return true;
    return false;
}

bool InputHelper::IsPress() {
    InputHelperState& state = State();
    state.curTouches = Touches();
    state.isPress = !state.curTouches.empty();
    return state.isPress;
}

bool InputHelper::GetPressState() {
    return IsPress();
}

engine::Vector2 InputHelper::TouchPos() {
    // GetPressState refreshes the stored list first, and front() is read only when that list has
    // an entry.
    return GetPressState() ? State().curTouches.front().position : engine::Vector2::Zero();
}

engine::Vector2 InputHelper::TouchDelPosition() {
    return GetPressState() ? State().curTouches.front().deltaPosition : engine::Vector2::Zero();
}

engine::Vector2 InputHelper::TouchRawPosition() {
    return GetPressState() ? State().curTouches.front().rawPosition : engine::Vector2::Zero();
}

float InputHelper::TouchDeltaTime() {
    return GetPressState() ? State().curTouches.front().deltaTime : engine::Time::DeltaTime();
}

float InputHelper::TouchDeltaRev() {
    if (!GetPressState())
        return 1;
    // A frame of 0.02 s over a touch delta of 0.01 s gives 2. A zero touch delta gives infinity or
    // NaN, hence the finite check.
    const float rev = engine::Time::DeltaTime() / State().curTouches.front().deltaTime;
    return std::isfinite(rev) ? rev : 1;
}

std::vector<engine::Vector2> InputHelper::TouchPosArray() {
    // Called for its side effect of refreshing the stored list; without touches the result is
    // empty.
    GetPressState();
    std::vector<engine::Vector2> positions;
    for (const engine::Touch& touch : State().curTouches)
        positions.push_back(touch.position);
    return positions;
}

engine::Vector3 InputHelper::MousePos() {
    return engine::Input::MousePosition();
}

engine::Vector3 InputHelper::tilt() {
    return engine::Input::Acceleration();
}

bool InputHelper::IsPressedBackButton() {
    return engine::Input::GetKeyDown(engine::KeyCode::Escape);
}

engine::Vector2 InputHelper::GetTouch01(const engine::Touch& touch) {
    return PerScreen(touch.position);
}

engine::Vector2 InputHelper::TouchPos01() {
    return PerScreen(TouchPos());
}

engine::Vector3 InputHelper::MousePos01() {
    const engine::Vector3 mouse = MousePos();
    const engine::Vector2 scaled = PerScreen({mouse.x, mouse.y});
    return {scaled.x, scaled.y, mouse.z};
}

int InputHelper::fingerID() {
    return State().fingerID;
}

const std::vector<engine::Touch>& InputHelper::curTouches() {
    return State().curTouches;
}

bool InputHelper::isPress() {
    return State().isPress;
}

TouchCreator& InputHelper::lastFakeTouch() {
    return State().lastFakeTouch;
}

}  // namespace match
