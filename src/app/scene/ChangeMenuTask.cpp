#include "app/scene/ChangeMenuTask.h"

#include "core/Format.h"
#include "engine/system/Log.h"
#include "ui/screen/ScreenManagerEx.h"

namespace app {

void ChangeMenuTaskController::Awake() {
    float sum = 0;
    for (Action& action : actions) {
        sum += action.duration;
        action.time = sum;
    }
}

void ChangeMenuTaskController::Update() {
    if (updateTimer_)
        timer_.Update();
}

void ChangeMenuTaskController::Execute(ChangeMenuTask& task) {
    updateTimer_ = true;
    currentTask_ = &task;
    task.SetDone(false);
    if (stepIndex_ >= static_cast<int>(actions.size())) {
        if (enableDebug)
            engine::Log::Info("All done", this);
        task.SetDone(true);
        return;
    }
    StartRoutine(ExecuteStep(engine::Ref<ChangeMenuTask>(&task)));
}

engine::Routine ChangeMenuTaskController::ExecuteStep(engine::Ref<ChangeMenuTask> task) {
    if (lastAction_ >= 0) {
        const float wait = actions[lastAction_].time - timer_.Elapsed();
        if (wait > 0) {
            if (enableDebug)
                engine::Log::Info(core::Format("Wait for last action for {0}s", wait), this);
            co_await engine::WaitSeconds{wait};
        }
    }
    if (enableDebug)
        engine::Log::Info(
            core::Format("Execute action step {0}, t={1}", stepIndex_, timer_.Elapsed()), this);
    if (ui::ScreenManagerEx* screens = ui::ScreenManagerEx::Instance())
        screens->PushState(actions[stepIndex_].menuStateName);
    lastAction_ = stepIndex_;
    ++stepIndex_;
    if (task)
        task->SetDone(true);
    currentTask_.Reset();
}

void ChangeMenuTask::StartTask() {
    if (!owner) {
        engine::Log::Error("ChangeMenuTask has no owner; nothing to show", this);
        done_ = true;
        return;
    }
    owner->Execute(*this);
}

}  // namespace app
