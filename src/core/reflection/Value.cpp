/*
 * Handles values whose type is known only at run time by switching on the kind, which is the index
 * of the variant alternative in use. HeldType turns that kind into a C++ type, and both throwing
 * helpers build their messages from it. Accepts tests a value against a declared type, while
 * ToString and equality work on the content itself.
 */
#include "core/reflection/Value.h"

#include "core/NumberFormatter.h"
#include "core/reflection/ValueTraits.h"

namespace core {

namespace detail {

void ThrowCannotConvert(const Value& value, std::string_view targetName) {
    throw ValueConversionError("Object of type " + Demangle(value.HeldType().name()) +
                               " cannot be converted to type " + std::string(targetName) + ".");
}

}  // namespace detail

// No conversion is considered here: a property of kind Int64 refuses an Int32 value, and an Object
// property refuses an empty value. Kind alone decides for numbers, bools and strings, so a
// number's range is not looked at.
bool ValueType::Accepts(const Value& value) const {
    switch (kind) {
        case ValueKind::Empty:
            return true;
        case ValueKind::Enum:
            return value.Kind() == ValueKind::Enum && value.EnumType() == *type;
        case ValueKind::Object:
            return value.Kind() == ValueKind::Object && acceptsObject &&
                   acceptsObject(value.Object());
        case ValueKind::Boxed:
            return value.BoxedType() && *value.BoxedType() == *type;
        default:
            return value.Kind() == kind;
    }
}

const std::type_info& Value::HeldType() const {
    switch (Kind()) {
        case ValueKind::Empty:
            return typeid(void);
        case ValueKind::Bool:
            return typeid(bool);
        case ValueKind::Int32:
            return typeid(int32_t);
        case ValueKind::Int64:
            return typeid(int64_t);
        case ValueKind::Float:
            return typeid(float);
        case ValueKind::Double:
            return typeid(double);
        case ValueKind::String:
            return typeid(std::string);
        case ValueKind::Enum:
            return EnumType();
        case ValueKind::Object:
            return Object().Type();
        case ValueKind::Boxed:
            return *BoxedType();
    }
    return typeid(void);
}

std::string Value::ToString() const {
    switch (Kind()) {
        case ValueKind::Empty:
            return {};
        case ValueKind::Bool:
            return Bool() ? "True" : "False";
        case ValueKind::Int32:
            return std::to_string(Int32());
        case ValueKind::Int64:
            return std::to_string(Int64());
        case ValueKind::Float:
            return detail::FormatFloating(Float(), true, "").value_or("");
        case ValueKind::Double:
            return detail::FormatFloating(Double(), false, "").value_or("");
        case ValueKind::String:
            return String();
        case ValueKind::Enum: {
            const auto& e = std::get<detail::EnumValue>(data_);
            return e.info ? e.info->ToString(e.value) : std::to_string(e.value);
        }
        case ValueKind::Object:
            return Object().ToString();
        case ValueKind::Boxed:
            return std::get<std::shared_ptr<const detail::BoxBase>>(data_)->ToString();
    }
    return {};
}

bool operator==(const Value& a, const Value& b) {
    // Equality never converts, so Int32 1 and Int64 1 differ. The getters and std::get calls below
    // also rely on both sides having the same kind.
    if (a.Kind() != b.Kind())
        return false;
    switch (a.Kind()) {
        case ValueKind::Enum:
            return a.EnumType() == b.EnumType() && a.EnumNumber() == b.EnumNumber();
        case ValueKind::Boxed: {
            const auto& x = std::get<std::shared_ptr<const detail::BoxBase>>(a.data_);
            const auto& y = std::get<std::shared_ptr<const detail::BoxBase>>(b.data_);
            // Copies of a value share one box, so the pointer test makes them equal even when the
            // boxed type's own == would say otherwise, as with a NaN inside.
            return x == y || x->Equals(*y);
        }
        default:
            return a.data_ == b.data_;
    }
}

void Value::ThrowWrongKind(const char* wanted) const {
    // HeldType calls only the getter that matches the current kind, so building this message
    // cannot come back here.
    throw ValueConversionError("Value of type " + detail::Demangle(HeldType().name()) +
                               " is not a " + wanted);
}

}  // namespace core
