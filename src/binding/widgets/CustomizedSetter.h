#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "binding/widgets/Binder.h"
#include "binding/widgets/ComponentTarget.h"
#include "binding/widgets/UnionObject.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace binding {

// Applies a style to `target` by a bound text: the style of the first config whose value
// equals it, else `defaultStyle`. A style sets properties of the target by name; a name
// the target lacks or a value without a kind is logged and skipped.
class CustomizedSetter : public Binder {
public:
    DECLARE_PROPERTIES(CustomizedSetter) { CORE_PROPERTY(StringValue); }

    struct Style {
        std::vector<StyleSetter> setters;

        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("setters", &Style::setters));
        }
    };
    struct Config {
        std::string value;
        Style style;

        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("value", &Config::value),
                                   engine::Field("style", &Config::style));
        }
    };

    std::string path;
    ComponentTarget target;
    std::vector<Config> configs;
    Style defaultStyle;

    const std::string& StringValue() const { return stringValue_; }
    void SetStringValue(std::string value);

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("path", &CustomizedSetter::path),
                               engine::Field("target", &CustomizedSetter::target),
                               engine::Field("configs", &CustomizedSetter::configs),
                               engine::Field("defaultStyle", &CustomizedSetter::defaultStyle));
    }

private:
    void Apply(const Style& style);

    std::string stringValue_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::CustomizedSetter, "Vorrel.DataBinding.CustomizedSetter");
