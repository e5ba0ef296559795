/*
 * Covers how a run is started and ended: command-line options are parsed into LaunchOptions, and
 * RunMainLoop turns them into frames and an exit status. The loop tests write a small scene, run
 * it to a frame limit, a quit request or a failure, and then read the frame count, callbacks,
 * random state or log. Status 0 means a normal end, and 1 means the scene or the window could not
 * be opened.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/LaunchOptions.h"
#include "engine/runtime/MainLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Random.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace engine::testing;

namespace {

TEST(LaunchOptions, ParsesTheGamesOptionsAndRejectsBadOnes) {
    std::string error;
    auto ok = LaunchOptions::Parse(
        {"--headless", "--frames", "60", "--data-dir", "/tmp/d", "--scene", "Start", "--offline",
         "--assets-dir", "a", "--seed", "4294967295", "--cdn-url", "http://cdn.example"},
        error);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->headless);
    EXPECT_TRUE(ok->offline);
    EXPECT_EQ(ok->frames, 60);
    EXPECT_EQ(ok->dataDir, "/tmp/d");
    EXPECT_EQ(ok->assetsDir, "a");
    EXPECT_EQ(ok->scene, "Start");
    // This is the largest 32-bit unsigned value; one more, 4294967296, is among the refused cases
    // below.
    EXPECT_EQ(ok->seed, 4294967295u);
    EXPECT_EQ(ok->cdnUrl, "http://cdn.example");
    // Help wins over whatever else is given, a bad option included.
    for (const char* help : {"--help", "-h"}) {
        auto asked = LaunchOptions::Parse({"--frames", "3", help, "--bogus"}, error);
        ASSERT_TRUE(asked) << help;
        EXPECT_TRUE(asked->help);
    }

    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case bad[] = {
        {{"--frames"}, "--frames needs a value"},   {{"--frames", "ten"}, "whole number"},
        {{"--frames", "-1"}, "whole number"},       {{"--scene", ""}, "non-empty"},
        {{"--fly"}, "unknown option \"--fly\""},    {{"--seed", "-3"}, "--seed needs"},
        {{"--seed", "4294967296"}, "--seed needs"}, {{"--cdn-url", ""}, "non-empty"},
    };
    for (const Case& c : bad) {
        // The text is cleared for each case, so a message left by the previous one cannot satisfy
        // the check.
        error.clear();
        EXPECT_FALSE(LaunchOptions::Parse(c.args, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

class Quitter : public Component {
public:
    // The counter lives in the test, so it can still be read after the run has ended. It must be
    // set before the quit callback, which increments through it unchecked.
    int* quits = nullptr;
    // Frame counts here are not negative, so -1 means no quit is requested.
    int quitAtFrame = -1;
    void Update() override {
        if (Time::FrameCount() == quitAtFrame)
            Application::Quit();
    }
    void OnApplicationQuit() override { ++*quits; }
};

class MainLoopTest : public EngineFixture {};

TEST_F(MainLoopTest, RunsTheAskedFramesOrUntilQuitThenSendsQuitCallbacks) {
    WriteAsset("Scenes/First.json", R"({"objects": [{"name": "Root"}]})");
    std::atomic<bool> stop{false};
    int quits = 0, quittingEvents = 0;
    // The component is added when the scene loads, because its objects do not exist before
    // RunMainLoop is called.
    auto sub = SceneManager::Get().SceneLoaded().Subscribe([&](Scene& scene, LoadSceneMode) {
        auto& q = scene.GetRootGameObjects()[0]->AddComponent<Quitter>();
        q.quits = &quits;
        q.quitAtFrame = 7;
    });
    auto quitting = Application::Quitting().Subscribe([&] { ++quittingEvents; });
    LaunchOptions options;
    options.frames = 100;
    EXPECT_EQ(RunMainLoop(options, "First", stop), 0);
    // The quit in frame 7 ends the run well before the limit of 100, and both kinds of quit notice
    // arrive once.
    EXPECT_EQ(Time::FrameCount(), 7);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(quittingEvents, 1);

    // A fresh engine starts counting frames again, so the next run ends at 3 and not at 10.
    Engine::Reset();
    options.frames = 3;
    EXPECT_EQ(RunMainLoop(options, "First", stop), 0);
    EXPECT_EQ(Time::FrameCount(), 3);

    Engine::Reset();
    EXPECT_EQ(RunMainLoop(options, "Nowhere", stop), 1);
}

TEST_F(MainLoopTest, ASeedRestartsTheGlobalGeneratorBeforeTheFirstScene) {
    WriteAsset("Scenes/First.json", R"({"objects": [{"name": "Root"}]})");
    std::atomic<bool> stop{false};
    Random::InitState(42);
    const RandomState seeded = Random::State();
    // The generator is moved to another seed, so the final state can match only if the run applied
    // seed 42 itself.
    Random::InitState(7);
    LaunchOptions options;
    // With no frames to run, no update can draw numbers and move the state on before it is
    // compared.
    options.frames = 0;
    options.seed = 42;
    ASSERT_EQ(RunMainLoop(options, "First", stop), 0);
    EXPECT_EQ(Random::State(), seeded);
}

TEST_F(MainLoopTest, AWindowThatCannotBeOpenedEndsTheRunWithStatusOne) {
    WriteAsset("Scenes/First.json", R"({"objects": [{"name": "Root"}]})");
    std::atomic<bool> stop{false};
    LaunchOptions options;
    options.frames = 3;
    const FrontEndFactory unavailable = [](const LaunchOptions&) -> std::unique_ptr<FrontEnd> {
        throw FrontEndUnavailable("The window could not be opened: no display");
    };
    EXPECT_EQ(RunMainLoop(options, "First", stop, unavailable), 1);
    // The failure comes before the first frame, and the exception's text must reach the log.
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_TRUE(log_.Contains(LogType::Error, "The window could not be opened: no display"));
}

}  // namespace
