#pragma once

#include "engine/routine/Routine.h"

namespace core {

// A routine wait that lasts a number of seconds of real time, whatever the time scale:
// `co_await std::shared_ptr<engine::WaitObject>(std::make_shared<WaitForRealSeconds>(1.5))`.
// The seconds count from construction.
class WaitForRealSeconds final : public engine::WaitObject {
public:
    explicit WaitForRealSeconds(double seconds);

    // The moment it ends, in real seconds since start-up.
    double End() const { return end_; }
    bool KeepWaiting() override;

private:
    // Kept in double precision: a float of seconds since start-up is only good to a few
    // milliseconds after a day, so a delay could end before its time.
    double end_;
};

}  // namespace core
