/*
 * Declares a binder that turns a text into a colour through a configurable table. The declared
 * fields supply the table and the source path, Start binds that path to StringValue, and
 * SetStringValue looks the text up and colours the graphic.
 */
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/fields/Fields.h"
#include "engine/math/Color.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"

namespace binding {

// Colours the graphic on its object by a bound text: the colour of the first config whose
// value equals it, else `defaultColor`.
class ColorSetter : public Binder {
public:
    // Start binds to this property by the string "StringValue", so a rename has to be made in both
    // places.
    DECLARE_PROPERTIES(ColorSetter) { CORE_PROPERTY(StringValue); }

    // One row of the table; row order matters when two rows share a value.
    struct Config {
        std::string value;
        engine::Color color;

        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("value", &Config::value),
                                   engine::Field("color", &Config::color));
        }
    };

    std::string path;
    std::vector<Config> configs;
    engine::Color defaultColor = engine::Color::White();

    const std::string& StringValue() const { return stringValue_; }
    void SetStringValue(std::string value);

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("path", &ColorSetter::path),
                               engine::Field("configs", &ColorSetter::configs),
                               engine::Field("defaultColor", &ColorSetter::defaultColor));
    }

private:
    // Empty until Start finds the graphic; SetStringValue then only stores the text.
    engine::Ref<engine::Graphic> graphic_;
    std::string stringValue_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::ColorSetter, "Vorrel.DataBinding.ColorSetter");
