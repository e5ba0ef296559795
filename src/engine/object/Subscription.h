#pragma once

#include <functional>
#include <utility>

namespace engine {

// A scoped subscription: releasing it (explicitly or by destruction) undoes the
// registration it stands for. Components keep theirs with Component::Own so that no
// callback can reach a destroyed component.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> release) : release_(std::move(release)) {}
    Subscription(Subscription&& other) noexcept
        : release_(std::exchange(other.release_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Release();
            release_ = std::exchange(other.release_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Release(); }

    bool Active() const { return static_cast<bool>(release_); }

    void Release() {
        if (auto release = std::exchange(release_, nullptr))
            release();
    }

private:
    std::function<void()> release_;
};

}  // namespace engine
