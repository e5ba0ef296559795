/*
 * Selects at compile time how a C++ type travels through Value. ToValue, FromValue and TypeOf
 * forward to the Box, Unbox and Type functions of the matching ValueTraits specialisation, and the
 * primary template takes whatever no specialisation claims. The integer, float and double versions
 * share ReadNumber, and the engine pointer version delegates to the one for Ref. A descriptor from
 * Type feeds ValueType::Accepts, and a mismatch found while unboxing ends in ThrowCannotConvert.
 */
#pragma once

#include <concepts>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "core/TypeName.h"
#include "core/reflection/Value.h"
#include "engine/object/Ref.h"

namespace core {

// How a C++ type goes into a Value and comes back out, and the ValueType it declares.
// Reading an empty value gives the type's zero value (0, false, "", none, a null handle,
// a default-made struct). Reading a value of another kind throws ValueConversionError;
// numbers widen (int32 to int64, float or double) as they would in an assignment.

namespace detail {

[[noreturn]] void ThrowCannotConvert(const Value& value, std::string_view targetName);

template <class T>
concept EngineObjectPointer = std::is_pointer_v<T> &&
    std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>;

// Integers other than bool that travel as Int32 or Int64.
template <class T>
concept SmallInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                       (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>));
// Unsigned 32-bit integers land here because int32_t cannot hold their upper half: 3000000000
// needs the Int64 kind.
template <class T>
concept LargeInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !SmallInteger<T>;

// Its address becomes the acceptsObject callback of a ValueType, which lets Accepts test for class
// X without being a template.
template <class X>
bool HandleIs(const ObjectHandle& handle) {
    return handle.As<X>() != nullptr;
}

// Reads a number of any kind for a numeric target, widening only.
template <class T>
T ReadNumber(const Value& value, std::string_view name) {
    switch (value.Kind()) {
        case ValueKind::Empty:
            return T{};
        case ValueKind::Int32:
        case ValueKind::Int64: {
            const int64_t v = value.Kind() == ValueKind::Int32 ? value.Int32() : value.Int64();
            if constexpr (std::is_integral_v<T>) {
                // The check is on the number, not the width: an Int64 of 5 reads into an int32_t,
                // while 300 for a uint8_t or -1 for a uint32_t leaves the switch and throws.
                if (std::in_range<T>(v))
                    return static_cast<T>(v);
            } else {
                return static_cast<T>(v);
            }
            break;
        }
        // A floating value is never cut down to an integer, so even 2.0f throws for an integer
        // target.
        case ValueKind::Float:
            if constexpr (std::is_floating_point_v<T>)
                return static_cast<T>(value.Float());
            break;
        // Only a double target takes a Double; a float target throws, even for 0.5, which a float
        // could hold exactly.
        case ValueKind::Double:
            if constexpr (std::is_same_v<T, double>)
                return value.Double();
            break;
        default:
            break;
    }
    ThrowCannotConvert(value, name);
}

}  // namespace detail

// T must be copyable, and default-constructible for the empty case. Boxed matches the exact type,
// so a box of a derived struct does not unbox as its base.
template <class T>
struct ValueTraits {
    // Structs, vectors, colours, dates, callbacks: boxed by copy.
    static Value Box(const T& v) { return Value::FromBoxed<T>(v); }
    static T Unbox(const Value& v) {
        if (v.IsEmpty())
            return T{};
        if (const T* p = v.Boxed<T>())
            return *p;
        detail::ThrowCannotConvert(v, TypeName<T>());
    }
    static ValueType Type() {
        return ValueType{ValueKind::Boxed, &typeid(T), TypeName<T>(), nullptr, nullptr};
    }
};

// Values pass through untouched, so an empty one stays empty. The declared kind Empty makes
// Accepts take any value.
template <>
struct ValueTraits<Value> {
    static Value Box(const Value& v) { return v; }
    static Value Unbox(const Value& v) { return v; }
    static ValueType Type() { return ValueType{ValueKind::Empty, &typeid(Value), "object"}; }
};

template <>
struct ValueTraits<bool> {
    static Value Box(bool v) { return Value(v); }
    static bool Unbox(const Value& v) {
        if (v.IsEmpty())
            return false;
        if (v.Kind() != ValueKind::Bool)
            detail::ThrowCannotConvert(v, "bool");
        return v.Bool();
    }
    static ValueType Type() { return ValueType{ValueKind::Bool, &typeid(bool), "bool"}; }
};

// An int16_t and an int32_t property share the Int32 kind but keep their own typeid, so their
// ValueTypes compare unequal. Accepts sees just the kind; the range check comes in Unbox.
template <detail::SmallInteger T>
struct ValueTraits<T> {
    static Value Box(T v) { return Value(static_cast<int32_t>(v)); }
    static T Unbox(const Value& v) { return detail::ReadNumber<T>(v, TypeName<T>()); }
    static ValueType Type() { return ValueType{ValueKind::Int32, &typeid(T), TypeName<T>()}; }
};

template <detail::LargeInteger T>
struct ValueTraits<T> {
    static Value Box(T v) {
        if constexpr (std::is_signed_v<T>)
            return Value(static_cast<int64_t>(v));
        else
            return std::in_range<int64_t>(v) ? Value(static_cast<int64_t>(v))
                                             : Value(static_cast<double>(v));
    }
    static T Unbox(const Value& v) { return detail::ReadNumber<T>(v, TypeName<T>()); }
    static ValueType Type() { return ValueType{ValueKind::Int64, &typeid(T), TypeName<T>()}; }
};

template <>
struct ValueTraits<float> {
    static Value Box(float v) { return Value(v); }
    static float Unbox(const Value& v) { return detail::ReadNumber<float>(v, "float"); }
    static ValueType Type() { return ValueType{ValueKind::Float, &typeid(float), "float"}; }
};

template <>
struct ValueTraits<double> {
    static Value Box(double v) { return Value(v); }
    static double Unbox(const Value& v) { return detail::ReadNumber<double>(v, "double"); }
    static ValueType Type() { return ValueType{ValueKind::Double, &typeid(double), "double"}; }
};

template <>
struct ValueTraits<std::string> {
    static Value Box(const std::string& v) { return Value(v); }
    static std::string Unbox(const Value& v) {
        if (v.IsEmpty())
            return {};
        if (v.Kind() != ValueKind::String)
            detail::ThrowCannotConvert(v, "string");
        return v.String();
    }
    static ValueType Type() { return ValueType{ValueKind::String, &typeid(std::string), "string"}; }
};

// Declares the same ValueType as std::string, so the two sorts of property compare equal. The
// difference is in the empty value: here it reads as none, whereas the std::string version turns
// it into "".
template <>
struct ValueTraits<OptionalString> {
    static Value Box(const OptionalString& v) { return Value(v); }
    static OptionalString Unbox(const Value& v) {
        if (v.IsEmpty())
            return {};
        if (v.Kind() != ValueKind::String)
            detail::ThrowCannotConvert(v, "string");
        return OptionalString(v.String());
    }
    static ValueType Type() { return ValueType{ValueKind::String, &typeid(std::string), "string"}; }
};

template <class E>
requires std::is_enum_v<E>
struct ValueTraits<E> {
    static Value Box(E v) { return Value::FromEnum(v); }
    static E Unbox(const Value& v) {
        if (v.IsEmpty())
            return E{};
        // Enumerations match by exact type, so neither a plain number nor a value of another
        // enumeration is accepted, even when the numbers agree.
        if (v.Kind() != ValueKind::Enum || v.EnumType() != typeid(E))
            detail::ThrowCannotConvert(v, TypeName<E>());
        return static_cast<E>(v.EnumNumber());
    }
    static ValueType Type() {
        const engine::EnumDescription* info = nullptr;
        // The test has to be made at compile time, so that EnumInfo is instantiated only for
        // declared enumerations. Others keep a null info.
        if constexpr (engine::DeclaredEnum<E>)
            info = &engine::EnumInfo<E>();
        return ValueType{ValueKind::Enum, &typeid(E), TypeName<E>(), info};
    }
};

template <>
struct ValueTraits<ObjectHandle> {
    static Value Box(const ObjectHandle& v) { return Value(v); }
    static ObjectHandle Unbox(const Value& v) {
        if (v.IsEmpty())
            return {};
        if (v.Kind() != ValueKind::Object)
            detail::ThrowCannotConvert(v, "object");
        return v.Object();
    }
    static ValueType Type() {
        // With no class to compare, the callback answers true for every handle; Accepts has
        // already required the Object kind.
        return ValueType{ValueKind::Object, &typeid(void), "object", nullptr,
                         [](const ObjectHandle&) { return true; }};
    }
};

// Objects held by shared pointer (plain objects, records, commands).
template <class X>
struct ValueTraits<std::shared_ptr<X>> {
    static Value Box(const std::shared_ptr<X>& v) { return Value(ObjectHandle(v)); }
    static std::shared_ptr<X> Unbox(const Value& v) {
        // IsNull is used rather than IsEmpty, so a handle whose object is gone also gives nullptr
        // instead of going on to the class lookup and its throw.
        if (v.IsNull())
            return nullptr;
        if (v.Kind() == ValueKind::Object)
            if (auto p = v.Object().AsShared<std::remove_const_t<X>>())
                return p;
        detail::ThrowCannotConvert(v, TypeName<std::remove_const_t<X>>());
    }
    static ValueType Type() { return ObjectType<std::remove_const_t<X>>(); }

    template <class Y>
    static ValueType ObjectType() {
        return ValueType{ValueKind::Object, &typeid(Y), TypeName<Y>(), nullptr,
                         &detail::HandleIs<Y>};
    }
};

// Engine objects (components, sprites) by weak handle or plain pointer.
template <class X>
struct ValueTraits<engine::Ref<X>> {
    static Value Box(const engine::Ref<X>& v) { return Value(ObjectHandle(v)); }
    static engine::Ref<X> Unbox(const Value& v) {
        if (v.IsNull())
            return nullptr;
        if (v.Kind() == ValueKind::Object)
            if (X* p = v.Object().As<X>())
                return engine::Ref<X>(p);
        detail::ThrowCannotConvert(v, TypeName<X>());
    }
    static ValueType Type() {
        return ValueType{ValueKind::Object, &typeid(X), TypeName<X>(), nullptr,
                         &detail::HandleIs<X>};
    }
};

template <detail::EngineObjectPointer P>
struct ValueTraits<P> {
    using X = std::remove_cv_t<std::remove_pointer_t<P>>;
    static Value Box(P v) { return Value(ObjectHandle(const_cast<X*>(v))); }
    // The temporary Ref is gone when this returns, so the caller gets a plain pointer that does
    // not keep the object alive.
    static P Unbox(const Value& v) { return ValueTraits<engine::Ref<X>>::Unbox(v).Get(); }
    static ValueType Type() { return ValueTraits<engine::Ref<X>>::Type(); }
};

template <class T>
Value ToValue(const T& v) {
    return ValueTraits<T>::Box(v);
}

template <class T>
T FromValue(const Value& v) {
    return ValueTraits<T>::Unbox(v);
}

template <class T>
const ValueType& TypeOf() {
    // Built on the first call for each T and kept until the program ends, so callers may hold on
    // to the reference. Initialisation of a local static is thread-safe.
    static const ValueType type = ValueTraits<T>::Type();
    return type;
}

}  // namespace core
