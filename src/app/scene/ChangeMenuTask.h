#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "app/startup/ITask.h"
#include "core/Timer.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

namespace app {

class ChangeMenuTask;

// Owns a list of screen states of the start scene; each ChangeMenuTask worker of the
// start-up shows the next one, after the previous one has been shown for its duration
// (counted on this controller's timer from the first step).
class ChangeMenuTaskController : public engine::Component {
public:
    struct Action {
        float duration = 0;
        std::string menuStateName;
        float time = 0;  // computed: the action's end time from the first step

        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("duration", &Action::duration),
                                   engine::Field("menuStateName", &Action::menuStateName));
        }
    };

    std::vector<Action> actions;
    bool enableDebug = false;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("actions", &ChangeMenuTaskController::actions),
            engine::Field("enableDebug", &ChangeMenuTaskController::enableDebug));
    }

    void Awake() override;
    void Update() override;

    // Shows the next state for `task` and marks it done (at once when every state was shown).
    void Execute(ChangeMenuTask& task);

    int StepIndex() const { return stepIndex_; }
    const core::Timer& GetTimer() const { return timer_; }

private:
    engine::Routine ExecuteStep(engine::Ref<ChangeMenuTask> task);

    int lastAction_ = -1;
    engine::Ref<ChangeMenuTask> currentTask_;
    int stepIndex_ = 0;
    bool updateTimer_ = false;
    core::Timer timer_;
};

// A start-up worker that shows its controller's next screen state. Progress stays 0.
class ChangeMenuTask : public engine::Component, public ITask {
public:
    engine::Ref<ChangeMenuTaskController> owner;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("owner", &ChangeMenuTask::owner));
    }

    float Progress() const override { return progress_; }
    bool IsDone() const override { return done_; }
    void StartTask() override;

    void SetDone(bool done) { done_ = done; }

private:
    float progress_ = 0;
    bool done_ = false;
};

}  // namespace app
