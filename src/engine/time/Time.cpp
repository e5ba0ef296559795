/*
 * Static access to the TimeState owned by the current Engine. Each call fetches the engine again
 * and keeps nothing here, so readers and setters work on the same values. The setters filter what
 * would break the stepping, except for the target frame rate, which is stored as given.
 */
#include "engine/time/Time.h"

#include "engine/runtime/Engine.h"

namespace engine {

namespace {
TimeState& State() {
    return Engine::Get().TimeValues();
}
}  // namespace

float Time::DeltaTime() {
    return State().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return State().fixedDeltaTime;
}
float Time::FixedUnscaledDeltaTime() {
    const TimeState& state = State();
    // A step of 0.02 at scale 0.5 covers 0.04 real seconds; the test keeps a zero scale out of the
    // division.
    return state.timeScale > 0 ? state.fixedDeltaTime / state.timeScale : 0.0f;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero or negative lengths are ignored and the previous step stays.
    if (seconds > 0)
        State().fixedDeltaTime = seconds;
}
float Time::MaximumDeltaTime() {
    return State().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0)
        State().maximumDeltaTime = seconds;
}
float Time::TimeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, which pauses scaled time instead of reversing it.
    State().timeScale = scale < 0 ? 0 : scale;
}
double Time::TimeSinceStart() {
    return State().time;
}
double Time::UnscaledTime() {
    return State().unscaledTime;
}
double Time::FixedTime() {
    return State().fixedTime;
}
int Time::FrameCount() {
    return State().frameCount;
}
int Time::TargetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}
bool Time::InFixedTimeStep() {
    return State().inFixedStep;
}

double Time::RealtimeSinceStartup() {
    return Engine::Get().RealtimeSinceStartup();
}

}  // namespace engine
