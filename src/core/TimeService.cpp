/*
 * Turns a callback and a delay into a coroutine, starts it on the service's component and hands
 * back a ScheduledTask pairing the service with the routine handle. Through that pair a caller can
 * query or stop the action later without looking the service up again.
 */
#include "core/TimeService.h"

#include <memory>

#include "core/WaitForRealSeconds.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/Log.h"

namespace core {

bool ScheduledTask::Running() const {
    return routine && service && engine::Engine::Get().Routines().IsRunning(routine);
}

void ScheduledTask::Stop() const {
    if (TimeService* owner = service.Get())
        owner->StopTask(routine);
}

engine::Ref<TimeService> TimeService::Instance() {
    if (instance_)
        return instance_;
    if (TimeService* found = engine::FindObjectOfType<TimeService>()) {
        instance_ = found;
        return instance_;
    }
    engine::Log::Info("Can not find TimeService instance");
    return {};
}

// Both parameters are taken by value so that they live in the coroutine frame and outlast the
// caller's arguments during the wait.
engine::Routine TimeService::CreateScheduledAction(std::function<void()> action, TimeSpan delay) {
    // The wait is made on the first step, so the delay counts from the start.
    co_await std::shared_ptr<engine::WaitObject>(
        std::make_shared<WaitForRealSeconds>(delay.TotalSeconds()));
    if (action)
        action();
}

ScheduledTask TimeService::StartTask(engine::Routine routine) {
    const engine::RoutineHandle handle = StartRoutine(std::move(routine));
    // A start that yields no handle gives an empty task: it tests false and its Stop does nothing.
    if (!handle)
        return {};
    return ScheduledTask{engine::Ref<TimeService>(this), handle};
}

void TimeService::StopTask(const ScheduledTask& task) {
    StopTask(task.routine);
}

void TimeService::StopTask(engine::RoutineHandle routine) {
    if (routine)
        StopRoutine(routine);
}

ScheduledTask TimeService::CreateAndStartTask(std::function<void()> action, TimeSpan delay) {
    return StartTask(CreateScheduledAction(std::move(action), delay));
}

void TimeService::OnDisable() {
    if (instance_ == this)
        instance_.Reset();
}

}  // namespace core
