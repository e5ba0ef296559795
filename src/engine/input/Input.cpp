/*
 * Keeps one input state per engine and answers the static Input queries from it. Access goes
 * through Live, which on first use subscribes AdvanceFrame to the engine's BeforeUpdate; that hook
 * polls the source and feeds the events to the state, so queries between two firings read the same
 * frame. Lookups by axis or button name first pass KnownAxis, which keeps names the state does not
 * have away from it.
 */
#include "engine/input/Input.h"

#include <set>
#include <string>

#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// The input of one engine instance, an engine local: a reset starts over with no source.
struct EngineInput {
    InputState state;
    std::shared_ptr<InputSource> source;
    Subscription hook;
    std::set<std::string, std::less<>> unknownAxes;  // reported once each
};

// Declared early because Live subscribes it and it calls Live itself.
void AdvanceFrame();

EngineInput& Live() {
    Engine& engine = Engine::Get();
    EngineInput& input = engine.Local<EngineInput>();
    // Later accesses find the hook active and do not subscribe again. The callback captures
    // nothing and looks the input up afresh when it runs, so it holds no reference into the engine
    // local.
    if (!input.hook.Active())
        input.hook = engine.BeforeUpdate().Subscribe([] { AdvanceFrame(); });
    return input;
}

InputState& State() {
    return Live().state;
}

void AdvanceFrame() {
    EngineInput& input = Live();
    std::vector<InputEvent> events;
    if (input.source)
        input.source->Poll(events);
    // Runs even without a source, then with an empty event list, so the state still moves on to
    // the new frame.
    input.state.Advance(events, Time::UnscaledTime(), Time::UnscaledDeltaTime());
}

// Whether the axis exists; an unknown name is reported once per engine.
bool KnownAxis(std::string_view name) {
    EngineInput& input = Live();
    if (input.state.HasAxis(name))
        return true;
    // The insertion succeeds only the first time, so a query repeated every frame logs one error.
    // The name stays in the set even if the axis is added later and then cleared again.
    if (input.unknownAxes.insert(std::string(name)).second)
        Log::Error("Input axis \"" + std::string(name) + "\" is not set up");
    return false;
}

}  // namespace

const std::vector<Touch>& Input::Touches() {
    return State().Touches();
}

int Input::TouchCount() {
    return static_cast<int>(State().Touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = State().Touches();
    // A negative index must be caught before the cast to size_t, which would turn -1 into a huge
    // index.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input::GetTouch: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(touches.size()) + " touches)");
        return {};
    }
    return touches[static_cast<size_t>(index)];
}

Vector3 Input::MousePosition() {
    const Vector2 p = State().MousePosition();
    return {p.x, p.y, 0.0f};
}

bool Input::GetMouseButton(int button) {
    return State().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return State().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return State().GetMouseButtonUp(button);
}
bool Input::GetKey(KeyCode key) {
    return State().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return State().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return State().GetKeyUp(key);
}
bool Input::AnyKey() {
    return State().AnyKey();
}
bool Input::AnyKeyDown() {
    return State().AnyKeyDown();
}

float Input::GetAxis(std::string_view name) {
    return KnownAxis(name) ? State().GetAxis(name) : 0.0f;
}
float Input::GetAxisRaw(std::string_view name) {
    return KnownAxis(name) ? State().GetAxisRaw(name) : 0.0f;
}
bool Input::GetButton(std::string_view name) {
    return KnownAxis(name) && State().GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
    return KnownAxis(name) && State().GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    return KnownAxis(name) && State().GetButtonUp(name);
}
void Input::AddAxis(InputAxis axis) {
    State().AddAxis(std::move(axis));
}
void Input::ClearAxes() {
    State().ClearAxes();
}

const std::vector<PointerEvent>& Input::PointerEvents() {
    return State().PointerEvents();
}

bool Input::SimulateMouseWithTouches() {
    return State().SimulateMouseWithTouches();
}
void Input::SetSimulateMouseWithTouches(bool value) {
    State().SetSimulateMouseWithTouches(value);
}

void Input::SetSource(std::shared_ptr<InputSource> source) {
    // Replaces only the source; the state keeps what it holds until the next AdvanceFrame.
    Live().source = std::move(source);
}

InputSource* Input::Source() {
    // The pointer is borrowed: ownership stays with the engine's input, and SetSource may release
    // the object.
    return Live().source.get();
}

ScriptedInput& Input::UseScriptedInput() {
    // Held by reference so that the assignment below installs the new source in the engine's
    // input.
    auto& source = Live().source;
    // Repeated calls return the same object while it stays installed; a source of another kind is
    // replaced.
    if (auto* scripted = dynamic_cast<ScriptedInput*>(source.get()))
        return *scripted;
    auto scripted = std::make_shared<ScriptedInput>();
    source = scripted;
    return *scripted;
}

}  // namespace engine
