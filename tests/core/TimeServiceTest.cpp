/*
 * Drives delayed callbacks by stepping frames of a chosen length and counting how often the
 * callback ran. A service on a game object starts a routine and hands back a task, through which
 * the delay can be queried or stopped. The delays follow real time and not the scaled game clock.
 * Other tests cover the cached service instance, a real-time wait object and the static helpers
 * that reach the service for their callers.
 */
#include "core/TimeService.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/CoreComponents.h"
#include "core/Utils.h"
#include "core/WaitForRealSeconds.h"
#include "engine/EngineFixture.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/time/Time.h"

namespace {

using core::TimeSpan;

class TimeServiceTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        core::RegisterCoreComponents();
        service_ = &engine::GameObject::Create("Services").AddComponent<core::TimeService>();
    }

    // Steps frames of `seconds` and returns after how many frames `calls` first became
    // non-zero (0 if it never did within `frames`).
    int FramesUntilCalled(int frames, double seconds) {
        // The counter is tested after each frame and is not cleared here. It has to be zero on
        // entry, or the first frame would be reported.
        for (int i = 1; i <= frames; ++i) {
            Frame(seconds);
            if (calls_ > 0)
                return i;
        }
        return 0;
    }

    std::function<void()> Count() {
        // The callback captures the fixture, so it must not run after the test has ended.
        return [this] { ++calls_; };
    }

    core::TimeService* service_ = nullptr;
    int calls_ = 0;
};

// A scale of 0 freezes game time and 3 triples it, yet 1.5 s in frames of 0.25 s takes 6 frames in
// each case.
TEST_F(TimeServiceTest, DelaysRunInRealTimeWhateverTheTimeScale) {
    for (float scale : {1.0f, 0.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        // Without this the count from the previous scale would make the next one report frame 1.
        calls_ = 0;
        engine::Time::SetTimeScale(scale);
        core::ScheduledTask task =
            service_->CreateAndStartTask(Count(), TimeSpan::FromMilliseconds(1500));
        ASSERT_TRUE(task);
        EXPECT_TRUE(task.Running());
        EXPECT_EQ(FramesUntilCalled(10, 0.25), 6);  // 1.5 s of real time
        // Two more frames show that the callback runs once and does not repeat.
        Frame(0.25);
        Frame(0.25);
        EXPECT_EQ(calls_, 1);
        EXPECT_FALSE(task.Running());
    }
}

// Ten seconds pass before the routine is started, and none of them count: the callback still needs
// four frames of 0.25 s afterwards.
TEST_F(TimeServiceTest, TheDelayCountsFromTheStartNotFromTheCreation) {
    engine::Routine routine =
        core::TimeService::CreateScheduledAction(Count(), TimeSpan::FromSeconds(1));
    Frame(5.0);
    Frame(5.0);
    EXPECT_EQ(calls_, 0);  // not started: nothing runs
    service_->StartTask(std::move(routine));
    EXPECT_EQ(FramesUntilCalled(10, 0.25), 4);
}

TEST_F(TimeServiceTest, AZeroDelayRunsOnTheNextFrame) {
    service_->CreateAndStartTask(Count(), TimeSpan());
    // Even without a delay the callback does not run inside the call that creates it, so callers
    // can store the task first.
    EXPECT_EQ(calls_, 0);
    EXPECT_EQ(FramesUntilCalled(3, 0.01), 1);
}

// Each way of stopping is applied 0.5 s into a delay of 1 s. The eight frames that follow cover 4
// s, far past the moment it would have run.
TEST_F(TimeServiceTest, StoppedDelaysNeverRun) {
    struct Case {
        const char* how;
        std::function<void(core::TimeService&, const core::ScheduledTask&)> stop;
    };
    const Case cases[] = {
        {"through the task", [](core::TimeService&, const core::ScheduledTask& t) { t.Stop(); }},
        {"through the service",
         [](core::TimeService& s, const core::ScheduledTask& t) { s.StopTask(t); }},
        {"by the routine handle",
         [](core::TimeService& s, const core::ScheduledTask& t) { s.StopTask(t.routine); }},
        {"by deactivating the service",
         [](core::TimeService& s, const core::ScheduledTask&) {
             s.GetGameObject().SetActive(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        calls_ = 0;
        // The last way of stopping deactivates the object, so each round activates it again and
        // the order of the rows does not matter.
        service_->GetGameObject().SetActive(true);
        core::ScheduledTask task = service_->CreateAndStartTask(Count(), TimeSpan::FromSeconds(1));
        Frame(0.5);
        c.stop(*service_, task);
        EXPECT_FALSE(task.Running());
        EXPECT_EQ(FramesUntilCalled(8, 0.5), 0);
    }
}

TEST_F(TimeServiceTest, StoppingAfterTheServiceIsGoneDoesNothing) {
    core::ScheduledTask task = service_->CreateAndStartTask(Count(), TimeSpan::FromSeconds(1));
    // The object is destroyed at once, without a frame in between. The task's reference to the
    // service turns false, and Stop must cope with that.
    engine::Lifecycle::DestroyImmediate(service_->GetGameObject());
    EXPECT_FALSE(task.service);
    EXPECT_FALSE(task.Running());
    EXPECT_NO_THROW(task.Stop());
    EXPECT_EQ(FramesUntilCalled(8, 0.5), 0);
}

// A task belonging to another service, one that has already ended and an empty one are all ignored
// by StopTask.
TEST_F(TimeServiceTest, StoppingLeavesOtherRoutinesAlone) {
    auto& other = engine::GameObject::Create("Other").AddComponent<core::TimeService>();
    core::ScheduledTask elsewhere = other.CreateAndStartTask(Count(), TimeSpan::FromSeconds(1));
    core::ScheduledTask ended = service_->CreateAndStartTask([] {}, TimeSpan());
    Frame(0.1);
    ASSERT_FALSE(ended.Running());
    service_->StopTask(elsewhere);  // started on another service
    service_->StopTask(ended);
    service_->StopTask(core::ScheduledTask{});
    EXPECT_TRUE(elsewhere.Running());
    // The other task has used 0.1 s of its delay, so it fires on the second frame of 0.5 s.
    EXPECT_GT(FramesUntilCalled(4, 0.5), 0);
}

TEST_F(TimeServiceTest, AnActionMayStopItsOwnTask) {
    // As a midnight handler does: it stops its task, then arms the next one.
    core::ScheduledTask task;
    core::ScheduledTask next;
    // The lambda captures both tasks by reference. It first runs inside Frame, after the
    // assignment, so it sees the finished handle of its own task.
    task = service_->CreateAndStartTask(
        [&] {
            ++calls_;
            service_->StopTask(task);
            next = service_->CreateAndStartTask(Count(), TimeSpan::FromSeconds(1));
        },
        TimeSpan::FromSeconds(1));
    Frame(1.0);
    // The follow-up delay is armed during this frame and needs another full second, so it cannot
    // fire in the same step.
    EXPECT_EQ(calls_, 1);
    EXPECT_FALSE(task.Running());
    EXPECT_TRUE(next.Running());
    Frame(1.0);
    EXPECT_EQ(calls_, 2);
}

// The first active service found is cached until it is disabled; a service that becomes active
// again does not displace it.
TEST_F(TimeServiceTest, InstanceIsFoundCachedAndForgottenWhenDisabled) {
    auto& second = engine::GameObject::Create("Second").AddComponent<core::TimeService>();
    service_->GetGameObject().SetActive(false);  // forgotten, and not found while inactive
    EXPECT_EQ(core::TimeService::Instance().Get(), &second);
    service_->GetGameObject().SetActive(true);
    EXPECT_EQ(core::TimeService::Instance().Get(), &second);  // cached, though not first
    second.SetEnabled(false);
    EXPECT_EQ(core::TimeService::Instance().Get(), service_);  // searched again
    // Searches that succeed stay silent; the message appears once both services are gone.
    EXPECT_FALSE(log_.Contains(engine::LogType::Info, "Can not find TimeService instance"));

    engine::Lifecycle::DestroyImmediate(service_->GetGameObject());
    engine::Lifecycle::DestroyImmediate(second.GetGameObject());
    EXPECT_FALSE(core::TimeService::Instance());
    EXPECT_TRUE(log_.Contains(engine::LogType::Info, "Can not find TimeService instance"));
}

TEST_F(TimeServiceTest, WaitForRealSecondsIgnoresTheTimeScale) {
    engine::Time::SetTimeScale(0);
    core::WaitForRealSeconds wait(1.0);
    EXPECT_DOUBLE_EQ(wait.End(), engine::Time::RealtimeSinceStartup() + 1.0);
    EXPECT_TRUE(wait.KeepWaiting());
    // 0.75 and 0.25 are exact in binary and add up to exactly 1.0, so the wait ends on the frame
    // that reaches its end time.
    Frame(0.75);
    EXPECT_TRUE(wait.KeepWaiting());
    Frame(0.25);
    EXPECT_FALSE(wait.KeepWaiting());
}

}  // namespace

namespace {

TEST_F(TimeServiceTest, UtilsDelayCallBackRunsThroughTheServiceAndCanBeStopped) {
    core::ScheduledTask first = core::Utils::DelayCallBack(Count(), 100);
    core::ScheduledTask second = core::Utils::DelayCallBack(Count(), 100);
    core::Utils::StopDelayBack(second);
    // Three frames give 0.09 s, short of the 100 ms, and the fourth gives 0.12 s. Both callbacks
    // would be due together, so it is the count of 1 below that proves the second was stopped.
    EXPECT_EQ(FramesUntilCalled(10, 0.03), 4);  // 0.12 s of real time
    for (int i = 0; i < 5; ++i)
        Frame(0.03);
    EXPECT_EQ(calls_, 1);

    engine::Lifecycle::DestroyImmediate(service_->GetGameObject());
    // Without a service the callback is dropped, and the caller gets an empty task that converts
    // to false.
    core::ScheduledTask none = core::Utils::DelayCallBack(Count(), 10);
    EXPECT_FALSE(none);
    // Said, so a swing waiting for its unfreeze is not left frozen without a word.
    EXPECT_TRUE(log_.Contains(engine::LogType::Error,
                              "DelayCallBack: no TimeService in the scene; the callback of 10 ms"));
    core::Utils::StopDelayBack(first);  // its service is gone: nothing happens
}

}  // namespace
