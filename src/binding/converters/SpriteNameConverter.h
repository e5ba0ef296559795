#pragma once

#include <string>
#include <tuple>

#include "binding/converters/IValueConverter.h"
#include "core/SpriteTable.h"
#include "core/TypeName.h"
#include "engine/assets/Asset.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace binding {

// Turns sprite names into sprites of a sprite table, for image bindings. Registers itself
// with the converter provider under `converterName` when its object wakes and unregisters
// when destroyed. Convert: an empty value gives `nullSprite`, an empty text `emptySprite`,
// a name the table lacks (or no table) `missingSprite`. ConvertBack: a sprite gives its
// name, an empty value stays empty, anything else is a core::ValueConversionError.
// Registered as "SpriteNameConverter".
class SpriteNameConverter : public engine::Component, public IValueConverter {
public:
    static constexpr ValueConversionAttribute valueConversion{.autoRegistration = false};

    std::string converterName;
    engine::Ref<core::SpriteTable> spriteTable;
    engine::Ref<engine::Sprite> missingSprite;
    engine::Ref<engine::Sprite> nullSprite;
    engine::Ref<engine::Sprite> emptySprite;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("converterName", &SpriteNameConverter::converterName),
                               engine::Field("spriteTable", &SpriteNameConverter::spriteTable),
                               engine::Field("missingSprite", &SpriteNameConverter::missingSprite),
                               engine::Field("nullSprite", &SpriteNameConverter::nullSprite),
                               engine::Field("emptySprite", &SpriteNameConverter::emptySprite));
    }

    std::string ConverterName() const override { return converterName; }
    core::Value Convert(const core::Value& value, const core::ValueType* targetType) override;
    core::Value ConvertBack(const core::Value& value, const core::ValueType* targetType) override;
    ValueConversionAttribute ValueConversion() const override { return valueConversion; }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace binding

CORE_TYPE_NAME(binding::SpriteNameConverter, "Vorrel.DataBinding.SpriteNameConverter");
