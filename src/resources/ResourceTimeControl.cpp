/*
 * Measures the milliseconds since the last restart against one budget held in static state, so all
 * callers draw on the same allowance. Reset opens a new period, and changing the priority level
 * swaps the budget without touching the clock.
 */
#include "resources/ResourceTimeControl.h"

#include "resources/ResourceClock.h"
#include "resources/ResourceConfig.h"

namespace resources {

int64_t ResourceTimeControl::m_startTicks = 0;
bool ResourceTimeControl::m_started = false;
BackLoadingPriority ResourceTimeControl::m_backLoadingPriority = BackLoadingPriority::Normal;
int64_t ResourceTimeControl::m_timeOut = 10;

bool ResourceTimeControl::TimeOut() {
    // Strictly more: with a budget of 10, an elapsed 10 is still within it and 11 is over.
    return ElapsedMilliseconds() > m_timeOut;
}

void ResourceTimeControl::Reset() {
    m_startTicks = ResourceClock::Now();
    m_started = true;
}

int64_t ResourceTimeControl::ElapsedMilliseconds() {
    if (!m_started)
        Reset();  // the stopwatch starts with the first use
    return ResourceClock::ToMilliseconds(ResourceClock::Now() - m_startTicks);
}

void ResourceTimeControl::SetBackLoadingPriority(BackLoadingPriority priority) {
    // Setting the level already in force does not read the configuration, so the starting budget
    // of 10 stays until the level really changes.
    if (priority == m_backLoadingPriority)
        return;
    m_backLoadingPriority = priority;
    m_timeOut = ResourceConfig::GetBackLoadingTime(priority);
}

BackLoadingPriority ResourceTimeControl::GetBackLoadingPriority() {
    return m_backLoadingPriority;
}

void ResourceTimeControl::ResetForTests() {
    m_backLoadingPriority = BackLoadingPriority::Normal;
    m_timeOut = 10;
    m_started = false;
}

}  // namespace resources
