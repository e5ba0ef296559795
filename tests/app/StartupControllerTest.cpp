#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppComponents.h"
#include "app/startup/DummyTask.h"
#include "app/startup/ITask.h"
#include "app/startup/StartupController.h"
#include "binding/BindingManager.h"
#include "engine/EngineFixture.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"

namespace {

using app::StartupController;
using engine::GameObject;
using engine::LogType;

// A worker driven by the test: its progress and done flag are set by hand; it notes when it
// starts and when its StartTask returns.
class ScriptedTask : public engine::Component, public app::ITask {
public:
    float progress = 0;
    bool done = false;
    bool doneInStart = false;
    int starts = 0;
    std::vector<std::string>* journal = nullptr;

    float Progress() const override { return progress; }
    bool IsDone() const override { return done; }
    void StartTask() override {
        ++starts;
        Note("start:");
        if (doneInStart)
            done = true;
        Note("returned:");
    }

private:
    void Note(const std::string& what) {
        if (journal)
            journal->push_back(what + GetGameObject().Name());
    }
};

class StartupControllerTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        binding::BindingManager::ResetForTests();
        app::RegisterAppComponents();
        app::RegisterAppComponents();  // a second call changes nothing
    }
    void TearDown() override {
        EngineFixture::TearDown();
        binding::BindingManager::ResetForTests();
    }

    ScriptedTask& Worker(const std::string& name) {
        auto& task = GameObject::Create(name).AddComponent<ScriptedTask>();
        task.journal = &journal_;
        return task;
    }

    // The runner with its rows set before it wakes, as a scene file would.
    StartupController& Runner(std::vector<StartupController::TaskConfig> rows) {
        GameObject& go = GameObject::Create("Startup");
        go.SetActive(false);
        auto& runner = go.AddComponent<StartupController>();
        runner.configs = std::move(rows);
        go.SetActive(true);
        return runner;
    }

    static StartupController::TaskConfig Row(engine::Component& worker, float weight) {
        StartupController::TaskConfig row;
        row.worker = engine::Ref<GameObject>(&worker.GetGameObject());
        row.weight = weight;
        return row;
    }

    std::vector<std::string> journal_;
};

TEST_F(StartupControllerTest, WeightsShareTheBarAndItJumpsToOneAtTheEnd) {
    ScriptedTask& first = Worker("Login");
    ScriptedTask& second = Worker("Loader");
    StartupController& runner = Runner({Row(first, 1), Row(second, 3)});
    EXPECT_FLOAT_EQ(runner.configs[0].percentage, 0.25f);
    EXPECT_FLOAT_EQ(runner.configs[1].percentage, 0.75f);
    EXPECT_EQ(runner.CurrentTask(), nullptr);

    Frame();
    EXPECT_EQ(runner.CurrentTask(), &first);
    EXPECT_EQ(second.starts, 0);
    first.progress = 0.5f;
    Frame();
    EXPECT_FLOAT_EQ(runner.Progress(), 0.125f);
    first.progress = 1;
    Frame();
    EXPECT_FLOAT_EQ(runner.Progress(), 0.25f);  // done is what moves on, not progress 1

    first.done = true;
    Frame();
    EXPECT_EQ(runner.CurrentTask(), &second);
    EXPECT_FLOAT_EQ(runner.Progress(), 0.25f);
    EXPECT_FLOAT_EQ(runner.DoneProgress(), 0.25f);
    second.progress = 0.5f;
    Frame();
    EXPECT_FLOAT_EQ(runner.Progress(), 0.625f);
    second.progress = 1;
    Frame();
    EXPECT_FLOAT_EQ(runner.Progress(), 1.0f);
    EXPECT_FALSE(runner.Done());

    second.done = true;
    Frame();
    EXPECT_TRUE(runner.Done());
    EXPECT_FLOAT_EQ(runner.Progress(), 1.0f);
    EXPECT_FLOAT_EQ(runner.DoneProgress(), 0.25f);  // the last share is not added: the bar jumps
    EXPECT_EQ(runner.CurrentTask(), nullptr);
    EXPECT_EQ(first.starts, 1);
    EXPECT_EQ(second.starts, 1);
    EXPECT_TRUE(log_.Contains(LogType::Info, "Start next task Login"));
    EXPECT_TRUE(log_.Contains(LogType::Info, "Start next task Loader"));
    EXPECT_TRUE(log_.Contains(LogType::Info, "All done"));
}

TEST_F(StartupControllerTest, WeightsThatAddUpToNothingShareTheBarEqually) {
    struct Case {
        float first;
        float second;
    };
    for (const Case& c : {Case{0, 0}, Case{-1, 0}, Case{-2, -3}}) {
        ScriptedTask& first = Worker("A");
        ScriptedTask& second = Worker("B");
        StartupController& runner = Runner({Row(first, c.first), Row(second, c.second)});
        EXPECT_FLOAT_EQ(runner.configs[0].percentage, 0.5f);
        EXPECT_FLOAT_EQ(runner.configs[1].percentage, 0.5f);
        Frame();
        first.progress = 0.5f;
        Frame();
        EXPECT_FLOAT_EQ(runner.Progress(), 0.25f) << c.first << "," << c.second;
        first.done = true;
        Frame();
        second.done = true;
        Frame();
        EXPECT_TRUE(runner.Done());
        EXPECT_FLOAT_EQ(runner.Progress(), 1.0f);
    }
}

TEST_F(StartupControllerTest, ANegativeWeightTakesNoShare) {
    ScriptedTask& first = Worker("A");
    ScriptedTask& second = Worker("B");
    StartupController& runner = Runner({Row(first, -1), Row(second, 2)});
    EXPECT_FLOAT_EQ(runner.configs[0].percentage, 0.0f);
    EXPECT_FLOAT_EQ(runner.configs[1].percentage, 1.0f);
}

TEST_F(StartupControllerTest, AWorkerDoneInsideStartTaskHandsOverAfterItsCallReturns) {
    ScriptedTask& first = Worker("A");
    first.doneInStart = true;
    ScriptedTask& second = Worker("B");
    ScriptedTask& third = Worker("C");
    StartupController& runner = Runner({Row(first, 1), Row(second, 1), Row(third, 1)});
    Frame();  // A starts on the first frame; B on the per-frame step that follows
    EXPECT_EQ(journal_,
              (std::vector<std::string>{"start:A", "returned:A", "start:B", "returned:B"}));
    EXPECT_EQ(runner.CurrentTask(), &second);
    Frame();
    EXPECT_EQ(third.starts, 0);  // at most one worker starts per frame
}

TEST_F(StartupControllerTest, ARowWithoutAWorkerIsSkippedButKeepsItsShare) {
    GameObject& empty = GameObject::Create("Empty");
    ScriptedTask& worker = Worker("Loader");
    StartupController::TaskConfig missing;  // no object at all
    StartupController::TaskConfig bare;
    bare.worker = engine::Ref<GameObject>(&empty);
    StartupController& runner = Runner({bare, Row(worker, 2), missing});
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Invalid worker Empty"));
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Invalid worker null"));
    EXPECT_EQ(runner.PendingCount(), 1u);

    Frame();
    EXPECT_EQ(runner.CurrentTask(), &worker);
    worker.progress = 1;
    Frame();
    EXPECT_FLOAT_EQ(runner.Progress(), 0.5f);  // 2 of 4: the skipped rows' shares stay out
    worker.done = true;
    Frame();
    EXPECT_TRUE(runner.Done());
    EXPECT_FLOAT_EQ(runner.Progress(), 1.0f);
}

TEST_F(StartupControllerTest, AWorkerListedTwiceStartsOnce) {
    ScriptedTask& worker = Worker("A");
    StartupController& runner = Runner({Row(worker, 1), Row(worker, 1)});
    EXPECT_EQ(runner.PendingCount(), 1u);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Worker A is listed twice"));
    Frame();
    worker.done = true;
    Frame();
    EXPECT_TRUE(runner.Done());
    EXPECT_EQ(worker.starts, 1);
}

TEST_F(StartupControllerTest, ADestroyedWorkerDoesNotHoldTheStartUp) {
    ScriptedTask& first = Worker("A");
    ScriptedTask& second = Worker("B");
    StartupController& runner = Runner({Row(first, 1), Row(second, 1)});
    Frame();
    engine::Lifecycle::DestroyImmediate(first.GetGameObject());
    Frame();
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Worker A was destroyed before it finished"));
    EXPECT_EQ(runner.CurrentTask(), &second);
    engine::Lifecycle::DestroyImmediate(second.GetGameObject());
    Frame();
    EXPECT_TRUE(runner.Done());
}

TEST_F(StartupControllerTest, AnEmptyListIsDoneOnTheFirstFrame) {
    StartupController& runner = Runner({});
    Frame();
    EXPECT_TRUE(runner.Done());
    EXPECT_FLOAT_EQ(runner.Progress(), 1.0f);
    EXPECT_TRUE(log_.Contains(LogType::Info, "All done"));
}

TEST_F(StartupControllerTest, WithoutDebugOnlyWarningsAreWritten) {
    ScriptedTask& worker = Worker("A");
    GameObject& go = GameObject::Create("Startup");
    go.SetActive(false);
    auto& runner = go.AddComponent<StartupController>();
    runner.configs = {Row(worker, 1)};
    runner.enableDebug = false;
    go.SetActive(true);
    worker.done = true;
    Frame();
    Frame();
    EXPECT_TRUE(runner.Done());
    EXPECT_EQ(log_.Count(LogType::Info), 0u);
}

TEST_F(StartupControllerTest, PublishesTheStartupSourceOnItsFirstFrameUntilDestroyed) {
    StartupController& runner = Runner({});
    auto& manager = binding::BindingManager::Instance();
    EXPECT_FALSE(manager.GetSource("Startup"));
    Frame();
    EXPECT_EQ(manager.GetSource("Startup"), core::ObjectHandle(&runner));

    std::vector<std::string> changed;
    runner.AddPropertyChanged([&](core::Reflected*, binding::PropertyName name) {
        changed.push_back(std::string(name.Text()));
    });
    runner.SetProgress(0.5f);
    runner.SetProgress(0.5f);  // an equal value does not notify
    EXPECT_EQ(changed, (std::vector<std::string>{"Progress"}));

    engine::Lifecycle::DestroyImmediate(runner.GetGameObject());
    EXPECT_FALSE(manager.GetSource("Startup"));
}

TEST_F(StartupControllerTest, DummyTaskTakesItsStepsInScaledTime) {
    auto& task = GameObject::Create("Dummy").AddComponent<app::DummyTask>();
    task.stepNumber = 4;
    task.duration = 2;
    task.StartTask();
    std::vector<float> seen{task.Progress()};
    for (int i = 0; i < 4; ++i) {
        const float before = task.Progress();
        Frame(0.25);  // half a step: nothing moves yet
        EXPECT_EQ(task.Progress(), before);
        EXPECT_FALSE(task.IsDone());
        Frame(0.25);
        seen.push_back(task.Progress());
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_TRUE(task.IsDone());

    auto& instant = GameObject::Create("Instant").AddComponent<app::DummyTask>();
    instant.duration = 2;  // no steps: done at once, no division by zero
    instant.StartTask();
    EXPECT_TRUE(instant.IsDone());
    EXPECT_FLOAT_EQ(instant.Progress(), 1.0f);
}

TEST_F(StartupControllerTest, AStartSceneRunsItsWorkersInOrderToTheEnd) {
    WriteAsset("Scenes/Start.json", R"({"objects": [
        {"name": "Preload", "components": [
            {"type": "DummyTask", "fields": {"stepNumber": 2, "duration": 0.2}}]},
        {"name": "Login", "components": [{"type": "DummyTask", "fields": {"stepNumber": 1}}]},
        {"name": "Runner", "components": [{"type": "StartupController", "fields": {
            "configs": [{"worker": {"object": "Preload"}, "weight": 1},
                        {"worker": {"object": "Login"}, "weight": 3}]}}]}]})");
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Start"));
    auto* runner = engine::FindObjectOfType<StartupController>();
    ASSERT_NE(runner, nullptr);
    ASSERT_EQ(runner->PendingCount(), 2u);

    float last = 0;
    for (int frame = 0; frame < 30 && !runner->Done(); ++frame) {
        Frame(0.1);
        EXPECT_GE(runner->Progress(), last);  // the bar only moves forward
        last = runner->Progress();
    }
    EXPECT_TRUE(runner->Done());
    EXPECT_FLOAT_EQ(runner->Progress(), 1.0f);
    std::vector<std::string> started;
    for (const auto& entry : log_.Entries())
        if (entry.message.rfind("Start next task", 0) == 0)
            started.push_back(entry.message);
    EXPECT_EQ(started,
              (std::vector<std::string>{"Start next task Preload", "Start next task Login"}));
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
}

}  // namespace
