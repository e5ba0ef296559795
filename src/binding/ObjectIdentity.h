#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/reflection/ObjectHandle.h"
#include "core/reflection/Reflected.h"
#include "engine/object/Object.h"

namespace binding {

// A handle to the object behind an interface pointer: weak for engine objects, shared for
// plain objects (which must be owned by a shared pointer). Null gives an empty handle.
// Throws std::logic_error for an object that is neither.
template <class T>
core::ObjectHandle HandleOf(const T* object) {
    using Bare = std::remove_cv_t<T>;
    Bare* p = const_cast<Bare*>(object);
    if (!p)
        return {};
    if constexpr (std::is_base_of_v<engine::Object, Bare> ||
                  std::is_base_of_v<core::PlainObject, Bare>) {
        return core::ObjectHandle(p);
    } else {
        static_assert(std::is_polymorphic_v<Bare>, "an interface pointer must be polymorphic");
        if (auto* engineObject = dynamic_cast<engine::Object*>(p))
            return core::ObjectHandle(engineObject);
        if (auto* plain = dynamic_cast<core::PlainObject*>(p))
            return core::ObjectHandle(plain);
        throw std::logic_error(
            "An object reached by the binding layer must be an engine object "
            "or a core::PlainObject");
    }
}

// The 32-bit hash code of an object's identity, as log lines print it: an engine object's
// instance id, else a hash of its address.
int32_t HashCodeOf(const core::ObjectHandle& object);
int32_t HashCodeOf(const core::Reflected* object);
int32_t HashCodeOfAddress(const void* address);

// The text form of an object for log lines (never throws; "null" for none).
std::string DescribeObject(const core::Reflected* object);

// The class name of an object for messages: its declared class name, else its C++ name.
std::string ClassNameOf(const core::ObjectHandle& object);

// The engine object behind a handle, for the context of a log line (nullptr otherwise).
const engine::Object* LogContextOf(const core::ObjectHandle& object);

// A reference to an object through one of its interfaces, with the object's lifetime rule:
// a component or asset is held weakly (Get() gives nullptr once it is destroyed), a plain
// object is kept alive.
template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    InterfaceRef(I* object) : handle_(HandleOf(object)), object_(object) {}
    template <class U>
    requires std::is_convertible_v<U*, I*> InterfaceRef(const std::shared_ptr<U>& object)
        : handle_(object), object_(object.get()) {}

    // The object, or nullptr when there is none or it was destroyed.
    I* Get() const { return handle_.Alive() ? object_ : nullptr; }
    I* operator->() const {
        I* object = Get();
        if (!object)
            throw std::logic_error("Used a reference to a destroyed or missing object");
        return object;
    }
    explicit operator bool() const { return Get() != nullptr; }

    const core::ObjectHandle& Handle() const { return handle_; }
    void Reset() { *this = InterfaceRef(); }

    friend bool operator==(const InterfaceRef& a, const InterfaceRef& b) {
        return a.Get() == b.Get();
    }

private:
    core::ObjectHandle handle_;
    I* object_ = nullptr;
};

}  // namespace binding
