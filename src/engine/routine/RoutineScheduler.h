#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class Component;

// Runs the routines started on components. Each frame, after the Update phase, it resumes
// every routine whose wait is over, in start order; end-of-frame waits resume after
// LateUpdate. A routine ends with its component, or when its object becomes inactive.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const Component& owner, RoutineHandle handle);
    void StopAll(const Component& owner);
    void Clear();

    void ResumeFramePass();
    void ResumeEndOfFramePass();

    size_t RunningCount() const;
    bool IsRunning(RoutineHandle handle) const;

private:
    struct Record;
    enum class Pass { Frame, EndOfFrame };

    void ResumePass(Pass pass);
    void Step(Record& record);
    bool WaitOver(Record& record, Pass pass);
    void Finish(Record& record);
    void Prune();

    std::vector<std::unique_ptr<Record>> records_;
    uint64_t nextId_ = 1;
    uint64_t passSerial_ = 0;
    bool inPass_ = false;
};

}  // namespace engine
