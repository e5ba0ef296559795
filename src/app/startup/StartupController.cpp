#include "app/startup/StartupController.h"

#include <cmath>
#include <unordered_set>
#include <utility>

#include "app/startup/ITask.h"
#include "binding/BindingManager.h"
#include "core/Format.h"
#include "engine/system/Log.h"

namespace app {

namespace {

// Weights are meant to be positive; a negative or non-finite weight takes no share.
double UsableWeight(float weight) {
    return std::isfinite(weight) && weight > 0 ? static_cast<double>(weight) : 0.0;
}

std::string NameOf(const engine::Ref<engine::GameObject>& worker) {
    return worker ? worker->Name() : std::string("null");
}

}  // namespace

void StartupController::Awake() {
    PrepareQueue();
}

void StartupController::PrepareQueue() {
    pendingList_.clear();
    double sum = 0;
    for (const TaskConfig& row : configs)
        sum += UsableWeight(row.weight);
    // Weights that add up to nothing would divide by zero: every row then takes an equal
    // share, so the bar still moves.
    const bool weighted = sum > 0 && std::isfinite(sum);

    std::unordered_set<const ITask*> queued;
    for (TaskConfig& row : configs) {
        row.percentage = weighted ? static_cast<float>(UsableWeight(row.weight) / sum)
                                  : 1.0f / static_cast<float>(configs.size());
        ITask* task = row.worker ? row.worker->GetComponent<ITask>() : nullptr;
        if (!task) {
            engine::Log::Warning(core::Format("Invalid worker {0}", NameOf(row.worker)), this);
            continue;  // the row's share stays in the sum: the bar jumps over it at the end
        }
        // A worker is started once only; a second row naming it is skipped like an
        // invalid one.
        if (!queued.insert(task).second) {
            engine::Log::Warning(
                core::Format("Worker {0} is listed twice; the later row is skipped",
                             NameOf(row.worker)),
                this);
            continue;
        }
        QueuedTask entry;
        entry.task = task;
        entry.component = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(task));
        entry.name = row.worker->Name();
        entry.percentage = row.percentage;
        pendingList_.push_back(std::move(entry));
    }
}

void StartupController::Start() {
    StartNextTask();
    binding::BindingManager::Instance().AddSource(core::ObjectHandle(this),
                                                  std::string(SourceName));
    published_ = true;
}

void StartupController::Update() {
    if (!current_.task)
        return;
    if (!CurrentAlive() || current_.task->IsDone()) {
        StartNextTask();
        return;
    }
    SetProgress(doneProgress_ + current_.task->Progress() * current_.percentage);
}

void StartupController::OnDestroy() {
    if (published_)
        binding::BindingManager::Instance().RemoveSource(core::ObjectHandle(this));
    published_ = false;
}

void StartupController::StartNextTask() {
    // A queued worker destroyed before its turn cannot run; it is dropped like a row
    // without a worker.
    while (!pendingList_.empty() && !pendingList_.front().component) {
        engine::Log::Warning(core::Format("Invalid worker {0}", pendingList_.front().name), this);
        pendingList_.pop_front();
    }

    if (!pendingList_.empty()) {
        if (current_.task) {
            doneProgress_ += current_.percentage;
            SetProgress(doneProgress_);
        }
        current_ = std::move(pendingList_.front());
        pendingList_.pop_front();
        if (enableDebug)
            engine::Log::Info(core::Format("Start next task {0}", current_.name), this);
        current_.task->StartTask();
        return;
    }

    if (enableDebug)
        engine::Log::Info("All done", this);
    current_ = QueuedTask();
    SetProgress(1.0f);
    done_ = true;
}

bool StartupController::CurrentAlive() {
    if (current_.component)
        return true;
    engine::Log::Warning(core::Format("Worker {0} was destroyed before it finished", current_.name),
                         this);
    return false;
}

}  // namespace app
