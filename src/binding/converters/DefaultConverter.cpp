#include "binding/converters/DefaultConverter.h"

#include "binding/ArgumentNullError.h"
#include "binding/converters/ValueConversion.h"

namespace binding {

core::Value DefaultConverter::Convert(const core::Value& value, const core::ValueType* targetType) {
    if (value.IsEmpty())
        return value;
    if (!targetType)
        throw ArgumentNullError("targetType");
    return ChangeType(value, *targetType);
}

core::Value DefaultConverter::ConvertBack(const core::Value& value,
                                          const core::ValueType* targetType) {
    return Convert(value, targetType);
}

}  // namespace binding
