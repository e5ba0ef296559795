#pragma once

namespace engine {

// The engine's frame clock, read by every component. Values change once per frame (and
// during fixed steps, where DeltaTime is the fixed step).
struct TimeState {
    double time = 0;          // scaled seconds since start-up, at the start of this frame
    double unscaledTime = 0;  // unscaled seconds since start-up
    double fixedTime = 0;     // scaled time of the last fixed step
    double realtimeSinceStartup = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    int frameCount = 0;
    int targetFrameRate = -1;  // -1: the platform default
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    // The real (unscaled) length of one fixed step: the fixed step over the time scale. Inside
    // a fixed step UnscaledDeltaTime is still the whole frame's; this is what a step covers.
    // 0 at time scale 0, where no fixed steps run.
    static float FixedUnscaledDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double TimeSinceStart();  // scaled
    static double UnscaledTime();
    static double FixedTime();
    static double RealtimeSinceStartup();  // reads the clock now, not the frame start
    static int FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool InFixedTimeStep();
};

}  // namespace engine
