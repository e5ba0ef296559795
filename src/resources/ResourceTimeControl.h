#pragma once

#include <cstdint>

#include "resources/ResourceEnums.h"

namespace resources {

// The per-frame time budget shared by all asynchronous work of the library. The updater
// restarts it every frame; loaders stop for the frame once it is spent.
class ResourceTimeControl {
public:
    // More milliseconds than the budget have passed since the last restart.
    static bool TimeOut();
    static void Reset();
    static int64_t ElapsedMilliseconds();
    static void SetBackLoadingPriority(BackLoadingPriority priority);
    static BackLoadingPriority GetBackLoadingPriority();
    // The budget in milliseconds.
    static int64_t Budget() { return m_timeOut; }

    // Back to the Normal level with the clock restarted (tests).
    static void ResetForTests();

private:
    static int64_t m_startTicks;
    static bool m_started;
    static BackLoadingPriority m_backLoadingPriority;
    static int64_t m_timeOut;
};

}  // namespace resources
