#include "engine/runtime/MainLoop.h"

#include <chrono>
#include <thread>

#include "engine/render/ScreenCapture.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSetup.h"
#include "engine/runtime/FramePacer.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Device.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"
#include "engine/system/Random.h"
#include "engine/system/Settings.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr int kDefaultFrameRate = 60;

int FrameRate() {
    int rate = Time::TargetFrameRate();
    return rate > 0 ? rate : kDefaultFrameRate;
}
}  // namespace

int RunMainLoop(const LaunchOptions& options, const char* defaultScene,
                const std::atomic<bool>& stop, const FrontEndFactory& frontEndFactory,
                const BeforeFirstScene& prepare) {
    if (options.dataDir)
        Paths::SetPersistentDataPath(*options.dataDir);
    if (options.assetsDir)
        Paths::SetAssetsPath(*options.assetsDir);
    if (options.offline)
        Device::SetInternetReachability(NetworkReachability::NotReachable);

    SetUpEngine();
    Engine& engine = Engine::Get();
    std::unique_ptr<FrontEnd> frontEnd;
    try {
        frontEnd = frontEndFactory ? frontEndFactory(options) : nullptr;
    } catch (const FrontEndUnavailable& failure) {
        Log::Error(failure.what());
        engine.Shutdown();
        return 1;
    }
    const bool fixedFrames = options.frames.has_value();
    if (!fixedFrames)
        engine.SetClock(std::make_unique<RealClock>());

    if (options.seed)
        Random::InitState(*options.seed);

    const std::string firstScene = options.scene.value_or(defaultScene);
    if (prepare) {
        // Its frames are whole frames: a window takes its events and draws them (the debug
        // windows' drawing only runs inside a front end's frame).
        const auto stepFrame = [&engine, &frontEnd] {
            if (frontEnd)
                frontEnd->BeginFrame();
            engine.Step(1.0 / FrameRate());
            if (frontEnd)
                frontEnd->EndFrame();
        };
        if (!prepare(firstScene, stepFrame)) {
            engine.Shutdown();
            frontEnd.reset();
            return 1;
        }
        // The first scene draws the same numbers whether or not a step ran before it.
        if (options.seed)
            Random::InitState(*options.seed);
    }
    if (!SceneManager::Get().LoadScene(firstScene)) {
        Log::Error("The first scene \"" + firstScene + "\" could not be loaded");
        engine.Shutdown();
        frontEnd.reset();
        return 1;
    }

    int framesRun = 0;
    FramePacer pacer;
    while (!engine.QuitRequested()) {
        if (stop.load())
            engine.RequestQuit();
        if (frontEnd)
            frontEnd->BeginFrame();
        if (engine.QuitRequested())
            break;
        if (fixedFrames) {
            if (framesRun >= *options.frames)
                break;
            // A window shows the last frame's capture once it has drawn it.
            if (options.screenshot && frontEnd && framesRun + 1 == *options.frames)
                ScreenCapture::CaptureScreenshot(*options.screenshot);
            engine.Step(1.0 / FrameRate());
            if (frontEnd)
                frontEnd->EndFrame();
        } else {
            engine.Tick();
            if (frontEnd)
                frontEnd->EndFrame();
            const auto now = FramePacer::Clock::now();
            const auto next =
                pacer.NextFrame(now, FrameRate(), frontEnd && frontEnd->PacesFrames());
            if (next > now)
                std::this_thread::sleep_until(next);
        }
        ++framesRun;
    }
    if (options.screenshot && !frontEnd)
        ScreenCapture::CaptureScreenshot(*options.screenshot);
    ScreenCapture::FinishWrites();
    engine.Shutdown();
    Settings::Save();
    frontEnd.reset();
    return 0;
}

}  // namespace engine
