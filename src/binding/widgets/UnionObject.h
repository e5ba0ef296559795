#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "core/reflection/Value.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace binding {

// A value of one of several kinds, edited on a template: `valueType` says which field
// holds it.
struct UnionObject {
    enum class ValueType : int32_t {
        None = 0,
        Integer = 1,
        Boolean = 2,
        Float = 3,
        String = 4,
        Color = 5,
        Vector2 = 6,
        Vector3 = 7,
        Object = 8,
    };

    ValueType valueType = ValueType::None;
    int32_t intValue = 0;
    bool boolValue = false;
    float floatValue = 0;
    std::string stringValue;
    engine::Color colorValue;
    engine::Vector2 vector2Value;
    engine::Vector3 vector3Value;
    engine::Ref<engine::GameObject> objectValue;

    // The field named by `valueType`; None or another kind logs the error "Unsupported
    // value type {0}" and gives an empty value.
    core::Value GetBoxedValue() const;

    static constexpr auto DeclaredFields() {
        using U = UnionObject;
        return std::make_tuple(
            engine::Field("valueType", &U::valueType), engine::Field("intValue", &U::intValue),
            engine::Field("boolValue", &U::boolValue), engine::Field("floatValue", &U::floatValue),
            engine::Field("stringValue", &U::stringValue),
            engine::Field("colorValue", &U::colorValue),
            engine::Field("vector2Value", &U::vector2Value),
            engine::Field("vector3Value", &U::vector3Value),
            engine::Field("objectValue", &U::objectValue));
    }
};

ENGINE_ENUM(UnionObject::ValueType, None, Integer, Boolean, Float, String, Color, Vector2, Vector3,
            Object)

// One property of a setter's target and the value a style gives it.
struct StyleSetter {
    std::string targetPath;
    UnionObject value;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("targetPath", &StyleSetter::targetPath),
                               engine::Field("value", &StyleSetter::value));
    }
};

}  // namespace binding
