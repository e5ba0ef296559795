/*
 * Runs one action on a background thread that sleeps on three events between passes. Callers only
 * set events; the loop in Proc turns them into a pass, a test hold, or a final pass and the end of
 * the thread. Start must come first, since Stop and HoldForTests return at once without it.
 */
#include "services/save/WorkerThread.h"

#include <array>
#include <exception>
#include <utility>

#include "engine/system/Log.h"

namespace services {

namespace {

// Positions in Proc's wakeUps array: a WaitAny result of 1 means runEvent, so reorder both
// together.
enum WakeReason { Quit = 0, Run = 1, Hold = 2 };

}  // namespace

WorkerThread::WorkerThread(std::function<void()> work)
    : action(std::move(work)), workThread("Worker", [this] { Proc(); }) {
    workThread.SetIsBackground(true);
}

WorkerThread::~WorkerThread() {
    // This wait is limited, but the Join after it lasts as long as the final pass does.
    Stop();
    workThread.Join();
}

void WorkerThread::Start() {
    if (enableDebug)
        engine::Log::Info("Start BackgroundWorker");
    if (started_.exchange(true)) {
        engine::Log::Error("The save worker was started twice");
        return;
    }
    workThread.Start();
}

bool WorkerThread::Stop(std::chrono::milliseconds wait) {
    if (enableDebug)
        engine::Log::Info("Stop BackgroundWorker");
    // A parked worker waits on holdChanged_, not on quitEvent, so it must be released to notice
    // the quit.
    ReleaseForTests();
    quitEvent.Set();
    if (!started_)
        return true;
    if (!finished_.WaitOne(wait))
        return false;
    workThread.Join();
    return true;
}

void WorkerThread::DoWork() {
    runEvent.Set();
}

bool WorkerThread::HoldForTests(std::chrono::milliseconds wait) {
    if (!started_)
        return false;
    {
        const std::lock_guard lock(holdMutex_);
        holdRequested_ = true;
    }
    holdWake_.Set();
    std::unique_lock lock(holdMutex_);
    return holdChanged_.wait_for(lock, wait, [this] { return parked_; });
}

void WorkerThread::ReleaseForTests() {
    {
        const std::lock_guard lock(holdMutex_);
        holdRequested_ = false;
    }
    holdChanged_.notify_all();
}

void WorkerThread::WaitWhileHeld() {
    std::unique_lock lock(holdMutex_);
    if (!holdRequested_)
        return;
    parked_ = true;
    holdChanged_.notify_all();
    holdChanged_.wait(lock, [this] { return !holdRequested_; });
    parked_ = false;
}

// Lets no exception out, so a failing final pass still reaches finished_.Set() and Stop need not
// time out.
void WorkerThread::RunAction() {
    try {
        if (action)
            action();
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    } catch (...) {
        engine::Log::Error("The save worker's work ended with an unknown exception");
    }
}

void WorkerThread::Proc() {
    if (enableDebug)
        engine::Log::Info("Begin Proc");
    const std::array<engine::WaitHandle*, 3> wakeUps{&quitEvent, &runEvent, &holdWake_};
    while (true) {
        WaitWhileHeld();
        const int reason = engine::WaitHandle::WaitAny(wakeUps);
        if (reason == Quit) {
            // Whatever is still marked is written before the thread ends.
            RunAction();
            break;
        }
        // Hold runs nothing here; the next turn of the loop parks in WaitWhileHeld.
        if (reason == Run)
            RunAction();
    }
    if (enableDebug)
        engine::Log::Info("End Proc");
    finished_.Set();
}

}  // namespace services
