/*
 * Signals are plain flags, set and taken under one mutex that all handles share. Set raises a flag
 * and wakes the sleepers; each wait then runs a predicate that tries to claim a signal through
 * TakeSignalLocked and sleeps again if it cannot. Claiming inside the predicate makes test and
 * clear one step, so two waiters cannot take the same auto-reset signal.
 */
#include "engine/system/WaitHandle.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "engine/system/Log.h"

namespace engine {

namespace {

std::mutex& SharedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::condition_variable& SharedCondition() {
    static std::condition_variable condition;
    return condition;
}

// Negative time-outs mean "just check"; huge ones are capped so the deadline cannot
// overflow the clock.
std::chrono::milliseconds ClampTimeout(std::chrono::milliseconds timeout) {
    constexpr std::chrono::milliseconds longest = std::chrono::hours(24 * 365 * 100);
    return std::clamp(timeout, std::chrono::milliseconds::zero(), longest);
}

}  // namespace

void WaitHandle::Set() {
    {
        std::lock_guard lock(SharedMutex());
        signalled_ = true;
    }
    // Waiters on different handles sleep on this one condition, so waking a single thread could
    // pick one that waits for another handle and leave the right one asleep.
    SharedCondition().notify_all();
}

void WaitHandle::Reset() {
    std::lock_guard lock(SharedMutex());
    signalled_ = false;
}

bool WaitHandle::TakeSignalLocked() {
    if (!signalled_) {
        return false;
    }
    if (autoReset_) {
        signalled_ = false;
    }
    return true;
}

void WaitHandle::WaitOne() {
    std::unique_lock lock(SharedMutex());
    // The predicate also runs before the first sleep, so a handle that is already set returns at
    // once.
    SharedCondition().wait(lock, [this] { return TakeSignalLocked(); });
}

bool WaitHandle::WaitOne(std::chrono::milliseconds timeout) {
    std::unique_lock lock(SharedMutex());
    return SharedCondition().wait_for(lock, ClampTimeout(timeout),
                                      [this] { return TakeSignalLocked(); });
}

int WaitHandle::WaitAny(std::span<WaitHandle* const> handles,
                        std::optional<std::chrono::milliseconds> timeout) {
    // Checked before waiting because the predicate dereferences each pointer, and an empty list
    // without a time-out could never be released.
    if (handles.empty() || std::find(handles.begin(), handles.end(), nullptr) != handles.end()) {
        Log::Error("WaitHandle::WaitAny needs at least one handle and no null handles");
        return WaitTimeout;
    }
    int signalled = WaitTimeout;
    auto takeFirst = [&] {
        // The scan stops at the first success: with handles 1 and 2 both set it returns 1 and
        // leaves 2 signalled for a later wait.
        for (std::size_t i = 0; i < handles.size(); ++i) {
            if (handles[i]->TakeSignalLocked()) {
                signalled = static_cast<int>(i);
                return true;
            }
        }
        return false;
    };
    std::unique_lock lock(SharedMutex());
    if (timeout) {
        SharedCondition().wait_for(lock, ClampTimeout(*timeout), takeFirst);
    } else {
        SharedCondition().wait(lock, takeFirst);
    }
    return signalled;
}

}  // namespace engine
