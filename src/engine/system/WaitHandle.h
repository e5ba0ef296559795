#pragma once

#include <chrono>
#include <optional>
#include <span>

namespace engine {

// Something a thread can wait on until another thread signals it. All wait handles share
// one process-wide mutex and condition variable: Set wakes every waiter and each re-checks
// its handles under the mutex. Simple and race-free; the events are used for rare
// hand-offs (background saves, shutdown), not for hot paths.
// A handle must outlive every wait on it.
class WaitHandle {
public:
    // Returned by WaitAny when the time-out passed with nothing signalled.
    static constexpr int WaitTimeout = 258;

    WaitHandle(const WaitHandle&) = delete;
    WaitHandle& operator=(const WaitHandle&) = delete;

    void Set();
    void Reset();

    // Blocks until signalled. An auto-reset handle is reset again by the wait it releases.
    void WaitOne();
    // As WaitOne, but gives up after `timeout`; false if it did. A zero time-out only checks.
    bool WaitOne(std::chrono::milliseconds timeout);

    // Waits until any of `handles` is signalled and returns the lowest signalled index;
    // only that handle's auto-reset signal is consumed. Without a time-out it waits for
    // ever. Returns WaitTimeout on time-out, and also (logged as an error) when `handles`
    // is empty or holds a null.
    static int WaitAny(std::span<WaitHandle* const> handles,
                       std::optional<std::chrono::milliseconds> timeout = {});

protected:
    WaitHandle(bool autoReset, bool initiallySignalled)
        : autoReset_(autoReset), signalled_(initiallySignalled) {}
    ~WaitHandle() = default;

private:
    // Under the shared mutex: true if signalled, resetting an auto-reset handle.
    bool TakeSignalLocked();

    const bool autoReset_;
    bool signalled_;  // guarded by the shared mutex
};

// Each Set releases exactly one waiter, then the event is unsignalled again. A Set with no
// waiter keeps the event signalled until one wait takes it; repeated Sets do not add up.
class AutoResetEvent final : public WaitHandle {
public:
    explicit AutoResetEvent(bool initiallySignalled = false)
        : WaitHandle(/*autoReset=*/true, initiallySignalled) {}
};

// Once Set, every current and later waiter is released until Reset.
class ManualResetEvent final : public WaitHandle {
public:
    explicit ManualResetEvent(bool initiallySignalled = false)
        : WaitHandle(/*autoReset=*/false, initiallySignalled) {}
};

}  // namespace engine
