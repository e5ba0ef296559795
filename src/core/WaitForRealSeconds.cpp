/*
 * Compares the real clock with an end moment fixed at construction; zero or negative seconds never
 * wait.
 */
#include "core/WaitForRealSeconds.h"

#include "engine/time/Time.h"

namespace core {

WaitForRealSeconds::WaitForRealSeconds(double seconds)
    : end_(engine::Time::RealtimeSinceStartup() + seconds) {}

bool WaitForRealSeconds::KeepWaiting() {
    return engine::Time::RealtimeSinceStartup() < end_;
}

}  // namespace core
