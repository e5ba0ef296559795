#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

// The liveness block every engine object owns. Handles share it; the object clears
// `alive` when it is destroyed, so a handle can tell without touching the object.
struct LifeBlock {
    bool alive = true;
};

// A weak handle to an engine object. It never keeps the object alive, tests as false once
// the object is destroyed, and throws when dereferenced after that, so a stale handle is
// noticed instead of reading freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(object ? LifeOf(object) : nullptr) {}
    Ref(T& object) : Ref(&object) {}

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.Alive() ? other.Get() : nullptr), life_(other.life_) {
        if (!ptr_)
            life_.reset();
    }

    bool Alive() const { return ptr_ && life_ && life_->alive; }
    explicit operator bool() const { return Alive(); }

    // The object, or nullptr once it is destroyed.
    T* Get() const { return Alive() ? ptr_ : nullptr; }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Equal when both point to the same live object, or when both are dead or empty.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !Alive(); }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    template <class U>
    friend class Ref;

    static std::shared_ptr<LifeBlock> LifeOf(T* object) { return object->lifeBlock(); }

    T& Checked() const {
        if (!Alive())
            throw std::logic_error("Dereferenced a handle to a destroyed or missing object");
        return *ptr_;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeBlock> life_;
};

}  // namespace engine
