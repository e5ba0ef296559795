/*
 * Drives coroutine routines frame by frame and records when each step runs. StartRoutine executes
 * a routine up to its first wait at once; after that the scheduler resumes it as Frame() advances,
 * by frame, time, condition or the end of another routine. The other tests check what ends a
 * routine early: its object going inactive, its owner being destroyed or stopping it, or an
 * exception. Routines write to variables of the test through references, so those must outlive
 * them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace engine::testing;
using ::testing::ElementsAre;

namespace {

class RoutineTest : public EngineFixture {
protected:
    Recorder& Host(const char* name = "Host") {
        return GameObject::Create(name).AddComponent<Recorder>();
    }
    // Shared by the routines of one test, so their entries show the order in which they ran.
    std::vector<std::string> steps;
};

Routine Counting(std::vector<std::string>& steps) {
    steps.push_back("begin");
    co_await NextFrame{};
    steps.push_back("frame " + std::to_string(Time::FrameCount()));
    co_await EndOfFrame{};
    steps.push_back("end of frame " + std::to_string(Time::FrameCount()));
    co_await NextFrame{};
    steps.push_back("frame " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, RunsAtOnceThenResumesAfterUpdateAndAtTheEndOfFrame) {
    auto& host = Host();
    host.StartRoutine(Counting(steps));
    EXPECT_THAT(steps, ElementsAre("begin"));
    Frame();
    Frame();
    Frame();
    // Waiting for the end of frame from within frame 1 finishes in that same frame, while the
    // following NextFrame waits for frame 2. The third Frame() adds nothing because the routine
    // has ended.
    EXPECT_THAT(steps, ElementsAre("begin", "frame 1", "end of frame 1", "frame 2"));
    EXPECT_EQ(Engine::Get().Routines().RunningCount(), 0u);
}

// Waits on scaled game time alone; WaitReal is its unscaled counterpart.
Routine WaitBoth(std::vector<std::string>& steps) {
    co_await WaitSeconds{1.0};
    steps.push_back("scaled");
}
Routine WaitReal(std::vector<std::string>& steps) {
    co_await WaitRealSeconds{1.0};
    steps.push_back("real");
}

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroWhileRealWaitsGoOn) {
    auto& host = Host();
    host.StartRoutine(WaitBoth(steps));
    host.StartRoutine(WaitReal(steps));
    // With the scale at zero, 11 frames of 0.1 s pass 1.1 s of real time but no game time, so only
    // the real wait can finish.
    Time::SetTimeScale(0);
    for (int i = 0; i < 11; ++i)
        Frame(0.1);
    EXPECT_THAT(steps, ElementsAre("real"));
    Time::SetTimeScale(1);
    for (int i = 0; i < 9; ++i)
        Frame(0.1);
    EXPECT_THAT(steps, ElementsAre("real"));  // 0.9 s of game time so far
    Frame(0.1);
    EXPECT_THAT(steps, ElementsAre("real", "scaled"));
}

class Gate : public WaitObject {
public:
    bool open = false;
    int polls = 0;
    // Returns true while the gate is closed, and counts the calls so that a test can see how often
    // the scheduler asks.
    bool KeepWaiting() override {
        ++polls;
        return !open;
    }
};

class ManualOperation : public AsyncOperation {
public:
    // Makes the inherited Finish() callable, so a test decides when the operation completes.
    void Complete() { Finish(); }
};

// The shared pointers are taken by value, so the suspended routine keeps the gate and the
// operation alive. The flag is a reference, so the test can change it from outside.
Routine WaitForThings(std::vector<std::string>& steps, std::shared_ptr<Gate> gate,
                      std::shared_ptr<ManualOperation> op, bool& flag) {
    co_await gate;
    steps.push_back("gate");
    co_await std::static_pointer_cast<AsyncOperation>(op);
    steps.push_back("operation");
    co_await WaitUntil{[&] { return flag; }};
    steps.push_back("condition");
}

TEST_F(RoutineTest, CustomWaitsAsyncOperationsAndConditionsArePolledEachFrame) {
    auto gate = std::make_shared<Gate>();
    auto op = std::make_shared<ManualOperation>();
    bool flag = false;
    Host().StartRoutine(WaitForThings(steps, gate, op, flag));
    Frame();
    Frame();
    // Starting the routine does not poll the gate; each of the two frames does so once.
    EXPECT_EQ(gate->polls, 2);
    gate->open = true;
    Frame();
    op->Complete();
    Frame();
    // The gate opened in the third frame and the operation finished in the fourth. The flag is
    // still false, so the routine now waits at its last step.
    EXPECT_THAT(steps, ElementsAre("gate", "operation"));
    flag = true;
    Frame();
    EXPECT_THAT(steps, ElementsAre("gate", "operation", "condition"));
}

Routine Inner(std::vector<std::string>& steps) {
    steps.push_back("inner start");
    co_await NextFrame{};
    steps.push_back("inner end");
}
Routine Outer(std::vector<std::string>& steps) {
    co_await Inner(steps);
    steps.push_back("outer after inner");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    Host().StartRoutine(Outer(steps));
    // The inner routine starts as part of StartRoutine, without waiting for a frame.
    EXPECT_THAT(steps, ElementsAre("inner start"));
    Frame();
    // The outer routine goes on in the same frame in which the inner one ends.
    EXPECT_THAT(steps, ElementsAre("inner start", "inner end", "outer after inner"));
}

// Counts once when started and once for each resume, so the count is one more than the frames it
// has lived through.
Routine Forever(int& ticks) {
    while (true) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, RoutinesEndWhenTheirObjectGoesInactiveOrTheComponentDies) {
    int onInactive = 0, onDestroyed = 0;
    auto& a = Host("A");
    auto& b = Host("B");
    a.StartRoutine(Forever(onInactive));
    b.StartRoutine(Forever(onDestroyed));
    Frame();
    a.GetGameObject().SetActive(false);
    Lifecycle::DestroyImmediate(b);
    Frame();
    a.GetGameObject().SetActive(true);  // reactivating does not bring it back
    Frame();
    // Both counts are the start plus the first frame; nothing was added after the object was
    // switched off or the component destroyed.
    EXPECT_EQ(onInactive, 2);
    EXPECT_EQ(onDestroyed, 2);
    EXPECT_EQ(Engine::Get().Routines().RunningCount(), 0u);

    a.GetGameObject().SetActive(false);
    // An inactive object cannot start a routine: the handle tests as false and an error is logged.
    EXPECT_FALSE(a.StartRoutine(Forever(onInactive)));
    EXPECT_TRUE(log_.Contains(LogType::Error, "inactive"));
}

TEST_F(RoutineTest, StoppingByHandleAffectsOnlyTheOwnersRunningRoutine) {
    int first = 0, second = 0;
    auto& a = Host("A");
    auto& b = Host("B");
    RoutineHandle h1 = a.StartRoutine(Forever(first));
    a.StartRoutine(Forever(second));
    // A handle works only through the component that started the routine, so this call leaves it
    // running.
    b.StopRoutine(h1);  // foreign: nothing
    Frame();
    a.StopRoutine(h1);
    a.StopRoutine(h1);  // already ended: nothing
    Frame();
    // The first routine ran at its start and in one frame, the second at its start and in two.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 3);
    a.StopAllRoutines();
    Frame();
    EXPECT_EQ(second, 3);
}

Routine StopsItself(Component& owner, int& ticks) {
    ++ticks;
    // This runs during the first step, while StartRoutine is still on the stack. The routine
    // continues to its next wait but is not resumed, so the ticks stay at 1.
    owner.StopAllRoutines();
    co_await NextFrame{};
    ++ticks;
}
Routine Throws() {
    // Waiting first makes the exception arise while the scheduler resumes the routine, not inside
    // StartRoutine.
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndExceptionsAreLogged) {
    int ticks = 0;
    auto& host = Host();
    host.StartRoutine(StopsItself(host, ticks));
    host.StartRoutine(Throws());
    Frame();
    Frame();
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(log_.Contains(LogType::Exception, "routine failed"));
    // The failed routine is removed as well as the stopped one, so neither is left running.
    EXPECT_EQ(Engine::Get().Routines().RunningCount(), 0u);
}

Routine StampFrames(std::vector<int>& frames) {
    frames.push_back(Time::FrameCount());
    co_await NextFrame{};
    frames.push_back(Time::FrameCount());
    co_await NextFrame{};
    frames.push_back(Time::FrameCount());
}

// Starts the routine once, from the callback it is told.
class PhaseStarter : public Component {
public:
    std::string phase;
    std::vector<int> frames;
    void Start() override { Begin("Start"); }
    void FixedUpdate() override { Begin("FixedUpdate"); }
    void Update() override { Begin("Update"); }
    void LateUpdate() override { Begin("LateUpdate"); }

private:
    void Begin(std::string_view from) {
        // The callbacks repeat in later frames, so the flag keeps the routine from being started
        // again.
        if (from != phase || begun_)
            return;
        begun_ = true;
        StartRoutine(StampFrames(frames));
    }
    bool begun_ = false;
};

class NextFrameFromPhaseTest : public RoutineTest,
                               public ::testing::WithParamInterface<const char*> {};

// Start, FixedUpdate, Update and LateUpdate fall at different points of a frame. Whichever one
// starts the routine, its first resume must come in the next frame, not later in the same one.
TEST_P(NextFrameFromPhaseTest, ResumesInTheNextFramesRoutinePass) {
    auto& starter = GameObject::Create("Starter").AddComponent<PhaseStarter>();
    starter.phase = GetParam();
    for (int i = 0; i < 4; ++i)
        Frame();
    ASSERT_EQ(starter.frames.size(), 3u);
    const int first = starter.frames[0];
    // Three stamps in a row, such as 1, 2, 3, show that no frame was skipped or used twice.
    EXPECT_THAT(starter.frames, ElementsAre(first, first + 1, first + 2));
}

INSTANTIATE_TEST_SUITE_P(, NextFrameFromPhaseTest,
                         ::testing::Values("Start", "FixedUpdate", "Update", "LateUpdate"));

// The name is taken by value, so the routine has its own copy while it is suspended.
Routine NoteResumes(std::vector<std::string>& steps, std::string name, bool endOfFrame) {
    if (endOfFrame)
        co_await EndOfFrame{};
    else
        co_await NextFrame{};
    steps.push_back(name);
}

TEST_F(RoutineTest, RoutinesOfObjectsMarkedForDestructionNoLongerResume) {
    auto& doomed = Host("Doomed");
    auto& doomedChild = GameObject::Create("Child").AddComponent<Recorder>();
    // The child is never destroyed directly; its routines must stop because its parent's object
    // is.
    doomedChild.GetTransform().SetParent(&doomed.GetTransform());
    auto& dropped = Host("Dropped");
    auto& survivor = Host("Survivor");
    // Each component gets two routines, one for each kind of wait, so both resume points are
    // checked.
    for (bool endOfFrame : {false, true}) {
        doomed.StartRoutine(NoteResumes(steps, "doomed", endOfFrame));
        doomedChild.StartRoutine(NoteResumes(steps, "child", endOfFrame));
        dropped.StartRoutine(NoteResumes(steps, "dropped", endOfFrame));
        survivor.StartRoutine(NoteResumes(steps, "survivor", endOfFrame));
    }
    // The destruction is requested during Update, after the routines were started but before
    // either wait is over. One call marks a whole object, the other a single component.
    survivor.onUpdate = [&] {
        Lifecycle::Destroy(doomed.GetGameObject());
        Lifecycle::Destroy(dropped);
        survivor.onUpdate = nullptr;
    };
    Frame();
    Frame();
    // The survivor's two entries are its next-frame and end-of-frame routines; the marked ones
    // added nothing.
    EXPECT_THAT(steps, ElementsAre("survivor", "survivor"));
}

}  // namespace
