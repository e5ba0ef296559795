/*
 * Boxes the active field of a UnionObject into a core::Value, so that callers can handle its kinds
 * alike.
 */
#include "binding/widgets/UnionObject.h"

#include "core/Format.h"
#include "engine/system/Log.h"

namespace binding {

// Fields other than the chosen one are ignored even when filled: Integer with intValue 7 and
// boolValue true gives 7.
core::Value UnionObject::GetBoxedValue() const {
    switch (valueType) {
        case ValueType::Integer:
            return core::Value(intValue);
        case ValueType::Boolean:
            return core::Value(boolValue);
        case ValueType::Float:
            return core::Value(floatValue);
        case ValueType::String:
            return core::Value(stringValue);
        case ValueType::Color:
            return core::Value::FromBoxed(colorValue);
        case ValueType::Vector2:
            return core::Value::FromBoxed(vector2Value);
        case ValueType::Vector3:
            return core::Value::FromBoxed(vector3Value);
        case ValueType::Object:
            return core::Value(core::ObjectHandle(objectValue.Get()));
        // None lands here too, so a UnionObject left at its defaults logs an error as well as
        // giving an empty value.
        default:
            engine::Log::Error(
                core::Format("Unsupported value type {0}", engine::EnumToString(valueType)));
            return core::Value();
    }
}

}  // namespace binding
