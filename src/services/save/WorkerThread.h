#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "engine/system/BackgroundThread.h"
#include "engine/system/WaitHandle.h"

namespace services {

// The save worker: a background thread named "Worker" that sleeps until it is asked to
// work (DoWork) or to stop (Stop) and runs its action each time it wakes. Any number of
// DoWork calls before it wakes give one run. On Stop it runs the action once more, so what
// was marked just before is still written, and ends.
//
// An exception thrown by the action is written to the error log and the worker goes on.
class WorkerThread {
public:
    static constexpr std::chrono::milliseconds DefaultStopWait{3000};

    explicit WorkerThread(std::function<void()> action);
    // Stops the worker and waits for its last run to end.
    ~WorkerThread();

    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Start();
    // Asks the worker to run its last pass and end, and waits up to `wait` for that.
    // True when the thread has ended (or never started).
    bool Stop(std::chrono::milliseconds wait = DefaultStopWait);
    // Wakes the worker for one more run.
    void DoWork();

    // For tests: parks the worker between two runs, before it takes the next wake-up, so
    // any number of DoWork calls meanwhile give exactly one run after ReleaseForTests.
    // Waits until the worker is parked (false if it did not park in time or never started).
    // Holding again right after a release may find the worker still parked from before;
    // wait for the run to be seen first.
    bool HoldForTests(std::chrono::milliseconds wait = DefaultStopWait);
    void ReleaseForTests();

    // Extra log lines ("Start BackgroundWorker", "Stop BackgroundWorker", "Begin Proc",
    // "End Proc"); off.
    std::atomic<bool> enableDebug{false};

private:
    void Proc();
    void RunAction();
    // Parks here while a test holds the worker.
    void WaitWhileHeld();

    engine::ManualResetEvent quitEvent;
    engine::AutoResetEvent runEvent;
    std::function<void()> action;
    // Test hold: asked for under holdMutex_; holdWake_ brings a sleeping worker round to
    // the parking place.
    std::mutex holdMutex_;
    std::condition_variable holdChanged_;
    bool holdRequested_ = false;  // guarded by holdMutex_
    bool parked_ = false;         // guarded by holdMutex_
    engine::AutoResetEvent holdWake_;
    engine::ManualResetEvent finished_;
    std::atomic<bool> started_{false};
    // Last, so it is joined before the events it waits on go away.
    engine::BackgroundThread workThread;
};

}  // namespace services
