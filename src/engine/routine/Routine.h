#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace engine {

class AsyncOperation;

// A custom wait: the routine resumes on the first frame where KeepWaiting() is false.
class WaitObject {
public:
    virtual ~WaitObject() = default;
    virtual bool KeepWaiting() = 0;
};

// What a routine can wait for, with `co_await`:
struct NextFrame {};   // the next frame's routine pass
struct EndOfFrame {};  // the end of this frame (after LateUpdate)
struct WaitSeconds {   // scaled game time
    double seconds;
};
struct WaitRealSeconds {  // real time, whatever the time scale
    double seconds;
};
struct WaitUntil {  // polled once a frame until true
    std::function<bool()> condition;
};
struct WaitWhile {  // polled once a frame until false
    std::function<bool()> condition;
};

class Routine;

namespace detail {
struct WaitForRoutine {
    std::coroutine_handle<> child;
};
using WaitRequest = std::variant<std::monostate, NextFrame, EndOfFrame, WaitSeconds,
                                 WaitRealSeconds, WaitUntil, WaitWhile, std::shared_ptr<WaitObject>,
                                 std::shared_ptr<AsyncOperation>, WaitForRoutine>;
}  // namespace detail

// The coroutine type of routines. Write a routine as a function returning Routine that uses
// `co_await` on the waits above (or on another Routine, which runs to its end first), and
// start it with Component::StartRoutine. It runs at once up to its first wait.
class Routine {
public:
    struct promise_type {
        detail::WaitRequest wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        template <class W>
        std::suspend_always await_transform(W w) {
            wait = std::move(w);
            return {};
        }
        std::suspend_always await_transform(Routine child);
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

inline std::suspend_always Routine::promise_type::await_transform(Routine child) {
    wait = detail::WaitForRoutine{child.Release()};
    return {};
}

}  // namespace engine
