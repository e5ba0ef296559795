#pragma once

#include <cstdint>
#include <tuple>

#include "app/startup/ITask.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace app {

// A placeholder start-up worker that only takes time: stepNumber waits of
// duration / stepNumber seconds of scaled time, its progress i / stepNumber before the
// i-th wait, then 1 and done. With no steps it is done at once.
class DummyTask : public engine::Component, public ITask {
public:
    int32_t stepNumber = 0;
    float duration = 0;  // seconds

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("stepNumber", &DummyTask::stepNumber),
                               engine::Field("duration", &DummyTask::duration));
    }

    float Progress() const override { return progress_; }
    bool IsDone() const override { return done_; }
    void StartTask() override;

private:
    engine::Routine Run();

    float progress_ = 0;
    bool done_ = false;
};

}  // namespace app
