#include "binding/converters/ValueConversion.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <typeinfo>

#include "core/SafeParse.h"
#include "core/TypeName.h"

namespace binding {

namespace {

using core::Value;
using core::ValueKind;
using core::ValueType;
using core::CommonComponent::SafeParse;

std::string HeldName(const Value& value) {
    return core::detail::Demangle(value.HeldType().name());
}

[[noreturn]] void ThrowInvalidCast(const Value& value, const ValueType& type) {
    throw core::ValueConversionError("Invalid cast from " + HeldName(value) + " to " +
                                     std::string(type.name) + ".");
}

[[noreturn]] void ThrowBadText(const std::string& text, const ValueType& type) {
    throw core::ValueConversionError("Input string was not in a correct format: \"" + text +
                                     "\" is no " + std::string(type.name) + ".");
}

[[noreturn]] void ThrowOverflow(const Value& value, const ValueType& type) {
    throw core::ValueConversionError("Value was either too large or too small for " +
                                     std::string(type.name) + ": " + value.ToString() + ".");
}

// The range of an integer target, by its exact C++ type.
struct IntegerRange {
    int64_t min;
    int64_t max;  // uint64 targets stop at the int64 range, which values can carry
};

template <class T>
bool RangeIf(const std::type_info& type, IntegerRange& range) {
    if (type != typeid(T))
        return false;
    range.min = static_cast<int64_t>(std::numeric_limits<T>::min());
    range.max = std::numeric_limits<T>::max() > static_cast<uint64_t>(INT64_MAX)
                    ? INT64_MAX
                    : static_cast<int64_t>(std::numeric_limits<T>::max());
    return true;
}

template <class... T>
bool AnyRange(const std::type_info& type, IntegerRange& range) {
    return (RangeIf<T>(type, range) || ...);
}

IntegerRange RangeOf(const ValueType& type) {
    IntegerRange range{};
    if (AnyRange<signed char, unsigned char, char, short, unsigned short, int, unsigned int, long,
                 unsigned long, long long, unsigned long long, char8_t, char16_t, char32_t,
                 wchar_t>(*type.type, range))
        return range;
    if (type.kind == ValueKind::Int32)
        return {INT32_MIN, INT32_MAX};
    return {INT64_MIN, INT64_MAX};
}

// The nearest integer, halves to the even neighbour; nullopt beyond the int64 range.
std::optional<int64_t> RoundToEven(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    if (whole < -9223372036854775808.0 || whole >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<int64_t>(whole);
}

Value IntegerValue(int64_t number, const Value& source, const ValueType& type) {
    const IntegerRange range = RangeOf(type);
    if (number < range.min || number > range.max)
        ThrowOverflow(source, type);
    if (type.kind == ValueKind::Int32)
        return Value(static_cast<int32_t>(number));
    return Value(number);
}

Value ToInteger(const Value& value, const ValueType& type) {
    switch (value.Kind()) {
        case ValueKind::Bool:
            return IntegerValue(value.Bool() ? 1 : 0, value, type);
        case ValueKind::Int32:
            return IntegerValue(value.Int32(), value, type);
        case ValueKind::Int64:
            return IntegerValue(value.Int64(), value, type);
        case ValueKind::Enum:
            return IntegerValue(value.EnumNumber(), value, type);
        case ValueKind::Float:
        case ValueKind::Double: {
            const double d = value.Kind() == ValueKind::Float ? static_cast<double>(value.Float())
                                                              : value.Double();
            const auto rounded = RoundToEven(d);
            if (!rounded)
                ThrowOverflow(value, type);
            return IntegerValue(*rounded, value, type);
        }
        case ValueKind::String: {
            int64_t number = 0;
            if (!SafeParse::ParseToInt64(value.String(), 0, number)) {
                uint64_t unsignedNumber = 0;
                if (SafeParse::ParseToUint64(value.String(), 0, unsignedNumber))
                    ThrowOverflow(value, type);
                ThrowBadText(value.String(), type);
            }
            return IntegerValue(number, value, type);
        }
        default:
            ThrowInvalidCast(value, type);
    }
}

double ToDouble(const Value& value, const ValueType& type) {
    switch (value.Kind()) {
        case ValueKind::Bool:
            return value.Bool() ? 1.0 : 0.0;
        case ValueKind::Int32:
            return value.Int32();
        case ValueKind::Int64:
            return static_cast<double>(value.Int64());
        case ValueKind::Enum:
            return static_cast<double>(value.EnumNumber());
        case ValueKind::Float:
            return value.Float();
        case ValueKind::Double:
            return value.Double();
        case ValueKind::String: {
            if (type.kind == ValueKind::Float) {
                float single = 0;
                if (!SafeParse::ParseToFloat(value.String(), 0, single))
                    ThrowBadText(value.String(), type);
                return single;
            }
            double parsed = 0;
            if (SafeParse::ParseToDouble(value.String(), 0, parsed))
                return parsed;
            ThrowBadText(value.String(), type);
        }
        default:
            ThrowInvalidCast(value, type);
    }
}

bool ToBool(const Value& value, const ValueType& type) {
    switch (value.Kind()) {
        case ValueKind::Int32:
            return value.Int32() != 0;
        case ValueKind::Int64:
            return value.Int64() != 0;
        case ValueKind::Enum:
            return value.EnumNumber() != 0;
        case ValueKind::Float:
            return value.Float() != 0.0f;
        case ValueKind::Double:
            return value.Double() != 0.0;
        case ValueKind::String: {
            bool result = false;
            if (!SafeParse::ParseToBool(value.String(), false, result))
                ThrowBadText(value.String(), type);
            return result;
        }
        default:
            ThrowInvalidCast(value, type);
    }
}

}  // namespace

core::Value ChangeType(const core::Value& value, const core::ValueType& targetType) {
    if (value.IsEmpty())
        return value;
    if (targetType.Accepts(value)) {
        // An integer of the right kind may still be too wide for a narrower target type.
        const bool narrower =
            (targetType.kind == ValueKind::Int32 && *targetType.type != typeid(int32_t)) ||
            (targetType.kind == ValueKind::Int64 && *targetType.type != typeid(int64_t));
        if (!narrower)
            return value;
    }
    switch (targetType.kind) {
        case ValueKind::Bool:
            return Value(ToBool(value, targetType));
        case ValueKind::Int32:
        case ValueKind::Int64:
            return ToInteger(value, targetType);
        case ValueKind::Float:
            return Value(static_cast<float>(ToDouble(value, targetType)));
        case ValueKind::Double:
            return Value(ToDouble(value, targetType));
        case ValueKind::String:
            return Value(value.ToString());
        default:
            ThrowInvalidCast(value, targetType);
    }
}

}  // namespace binding
