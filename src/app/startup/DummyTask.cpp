#include "app/startup/DummyTask.h"

namespace app {

void DummyTask::StartTask() {
    StartRoutine(Run());
}

engine::Routine DummyTask::Run() {
    if (stepNumber > 0) {
        const double step = static_cast<double>(duration) / stepNumber;
        for (int32_t i = 0; i < stepNumber; ++i) {
            progress_ = static_cast<float>(i) / static_cast<float>(stepNumber);
            co_await engine::WaitSeconds{step};
        }
    }
    progress_ = 1.0f;
    done_ = true;
}

}  // namespace app
