#pragma once

#include <functional>
#include <vector>

namespace engine {

// Work that finishes over several frames: loads of scenes and assets. Routines can wait for
// one; `Completed` callbacks run once, on the main thread, when it is done (at once when
// added to an operation that is already done).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return done_; }
    // Done without its result (a missing file, a failed download); the operation tells why.
    bool HasError() const { return error_; }
    float Progress() const { return progress_; }
    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    // For scene loads: while false the load stops at 0.9 and the scene is not activated.
    bool AllowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

    void OnCompleted(std::function<void(AsyncOperation&)> callback) {
        if (done_)
            callback(*this);
        else
            completed_.push_back(std::move(callback));
    }

protected:
    void Fail() {
        error_ = true;
        Finish();
    }
    void SetProgress(float progress) { progress_ = progress; }
    void Finish() {
        if (done_)
            return;
        progress_ = 1.0f;
        done_ = true;
        auto callbacks = std::move(completed_);
        for (auto& cb : callbacks)
            cb(*this);
    }

private:
    bool done_ = false;
    bool error_ = false;
    float progress_ = 0.0f;
    int priority_ = 0;
    bool allowSceneActivation_ = true;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace engine
