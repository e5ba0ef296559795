#pragma once

#include <functional>

#include "core/TimeSpan.h"
#include "core/TypeName.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace core {

class TimeService;

// A delayed action started on a TimeService. It keeps the service as a weak handle:
// stopping it after the service is gone, or after the action ran, does nothing.
struct ScheduledTask {
    engine::Ref<TimeService> service;
    engine::RoutineHandle routine;

    // Whether it names a started routine (none when no service could start it).
    explicit operator bool() const { return static_cast<bool>(routine); }
    // Still waiting (or running its action).
    bool Running() const;
    void Stop() const;

    bool operator==(const ScheduledTask&) const = default;
};

// Runs actions once after a delay of real time, whatever the game's time scale. The
// delays are routines of the service's object: when that object is deactivated or
// destroyed, the pending actions never run.
class TimeService : public engine::Component {
public:
    // The cached service while it exists, else the first one found in the open scenes
    // (then cached). Logs "Can not find TimeService instance" and returns an empty handle
    // when there is none.
    static engine::Ref<TimeService> Instance();

    // A routine, not yet started, that waits `delay` of real time from the moment it is
    // started and then calls `action` once.
    static engine::Routine CreateScheduledAction(std::function<void()> action, TimeSpan delay);

    // Starts the routine on this service's object.
    ScheduledTask StartTask(engine::Routine routine);
    // Stops a routine started here; its action never runs. Ended routines, or routines
    // started elsewhere, are left alone.
    void StopTask(const ScheduledTask& task);
    void StopTask(engine::RoutineHandle routine);
    ScheduledTask CreateAndStartTask(std::function<void()> action, TimeSpan delay);

    void OnDisable() override;

private:
    static inline engine::Ref<TimeService> instance_;
};

}  // namespace core

CORE_TYPE_NAME(core::TimeService, "Vorrel.Kestrun.TimeService");
