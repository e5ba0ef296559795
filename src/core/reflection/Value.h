#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>

#include "core/OptionalString.h"
#include "core/TypeName.h"
#include "core/reflection/ObjectHandle.h"
#include "engine/fields/Enum.h"

namespace core {

class Value;

// Raised when a value cannot be read as, or changed to, the type asked for.
class ValueConversionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The kinds a boxed value can hold.
enum class ValueKind : uint8_t {
    Empty,  // no value (a null)
    Bool,
    Int32,
    Int64,
    Float,
    Double,
    String,
    Enum,    // an enumeration value with its type
    Object,  // a handle to an object
    Boxed,   // any other copyable value (vectors, colours, dates, callbacks...)
};

// The declared type of a property: what kind of value it holds, and for enumerations,
// objects and boxed values, which C++ type exactly.
struct ValueType {
    ValueKind kind = ValueKind::Empty;  // Empty here means "any value"
    const std::type_info* type = &typeid(void);
    std::string_view name;  // the type's name for messages
    const engine::EnumDescription* enumInfo = nullptr;
    // Objects: whether a handle reaches an object of this class.
    bool (*acceptsObject)(const ObjectHandle&) = nullptr;

    // True when the value already has this type (an object of this class or of a class
    // derived from it), so it can be stored without conversion.
    bool Accepts(const Value& value) const;

    friend bool operator==(const ValueType& a, const ValueType& b) {
        return a.kind == b.kind && *a.type == *b.type;
    }
};

namespace detail {

// A copyable value of any other type, compared with its own ==.
class BoxBase {
public:
    virtual ~BoxBase() = default;
    virtual const std::type_info& Type() const = 0;
    virtual bool Equals(const BoxBase& other) const = 0;
    virtual std::string ToString() const = 0;
};

template <class T>
concept EqualityComparable = requires(const T& a, const T& b) {
    { a == b } -> std::convertible_to<bool>;
};

template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
class Box final : public BoxBase {
public:
    explicit Box(T value) : value(std::move(value)) {}
    const std::type_info& Type() const override { return typeid(T); }
    bool Equals(const BoxBase& other) const override {
        if (other.Type() != typeid(T))
            return false;
        if constexpr (EqualityComparable<T>)
            return value == static_cast<const Box&>(other).value;
        else
            return this == &other;
    }
    std::string ToString() const override {
        if constexpr (HasToString<T>)
            return value.ToString();
        else
            return Demangle(typeid(T).name());
    }
    T value;
};

struct EnumValue {
    int64_t value;
    const std::type_info* type;
    const engine::EnumDescription* info;  // nullptr for an enumeration without names

    friend bool operator==(const EnumValue& a, const EnumValue& b) {
        return a.value == b.value && *a.type == *b.type;
    }
};

}  // namespace detail

// A small boxed value: how bindings, property paths and converters carry values whose
// type they only learn at run time. Values are immutable and cheap to copy.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : data_(v) {}
    Value(int32_t v) : data_(v) {}
    Value(int64_t v) : data_(v) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(std::string_view v) : data_(std::string(v)) {}
    Value(const char* v) {
        if (v)
            data_ = std::string(v);
    }
    // None is the empty value; a text (also "") is a string.
    Value(const OptionalString& v) {
        if (v.HasValue())
            data_ = v.Value();
    }
    Value(ObjectHandle v) {
        if (v)
            data_ = std::move(v);
    }

    template <class E>
    requires std::is_enum_v<E>
    static Value FromEnum(E e) {
        const engine::EnumDescription* info = nullptr;
        if constexpr (engine::DeclaredEnum<E>)
            info = &engine::EnumInfo<E>();
        return Value(detail::EnumValue{static_cast<int64_t>(e), &typeid(E), info});
    }

    template <class T>
    static Value FromBoxed(T v) {
        Value value;
        value.data_ =
            std::shared_ptr<const detail::BoxBase>(std::make_shared<detail::Box<T>>(std::move(v)));
        return value;
    }

    ValueKind Kind() const { return static_cast<ValueKind>(data_.index()); }
    bool IsEmpty() const { return Kind() == ValueKind::Empty; }
    // An object value whose object was destroyed reads as empty too.
    bool IsNull() const { return IsEmpty() || (Kind() == ValueKind::Object && !Object()); }

    bool Bool() const { return Get<bool>("bool"); }
    int32_t Int32() const { return Get<int32_t>("int32"); }
    int64_t Int64() const { return Get<int64_t>("int64"); }
    float Float() const { return Get<float>("float"); }
    double Double() const { return Get<double>("double"); }
    const std::string& String() const { return Get<std::string>("string"); }
    const ObjectHandle& Object() const { return Get<ObjectHandle>("object"); }
    // The enumeration's number and type (Enum kind only).
    int64_t EnumNumber() const { return Get<detail::EnumValue>("enum").value; }
    const std::type_info& EnumType() const { return *Get<detail::EnumValue>("enum").type; }
    const engine::EnumDescription* EnumDescription() const {
        return Get<detail::EnumValue>("enum").info;
    }

    // The boxed value when it holds a T; nullptr otherwise.
    template <class T>
    const T* Boxed() const {
        auto* box = std::get_if<std::shared_ptr<const detail::BoxBase>>(&data_);
        if (!box || (*box)->Type() != typeid(T))
            return nullptr;
        return &static_cast<const detail::Box<T>&>(**box).value;
    }
    const std::type_info* BoxedType() const {
        auto* box = std::get_if<std::shared_ptr<const detail::BoxBase>>(&data_);
        return box ? &(*box)->Type() : nullptr;
    }

    // The C++ type the value holds (void for empty).
    const std::type_info& HeldType() const;

    // The value's text form in the invariant culture: "True"/"False", numbers as the
    // shortest round-trip text, enumerations by name, objects by their text form, "" for
    // empty.
    std::string ToString() const;

    // Values compare by value; objects by identity; boxed values with their own ==.
    friend bool operator==(const Value& a, const Value& b);

private:
    explicit Value(detail::EnumValue e) : data_(e) {}

    template <class T>
    const T& Get(const char* kind) const {
        if (auto* v = std::get_if<T>(&data_))
            return *v;
        ThrowWrongKind(kind);
    }
    [[noreturn]] void ThrowWrongKind(const char* wanted) const;

    // Alternatives in the order of ValueKind.
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                 detail::EnumValue, ObjectHandle, std::shared_ptr<const detail::BoxBase>>
        data_;
};

}  // namespace core
