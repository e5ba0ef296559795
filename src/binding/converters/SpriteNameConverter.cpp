#include "binding/converters/SpriteNameConverter.h"

#include "binding/converters/ValueConverterProvider.h"
#include "core/reflection/ValueTraits.h"

namespace binding {

core::Value SpriteNameConverter::Convert(const core::Value& value, const core::ValueType*) {
    if (value.IsNull())
        return core::ToValue(nullSprite);
    const std::string name = value.ToString();
    if (name.empty())
        return core::ToValue(emptySprite);
    engine::Sprite* sprite = spriteTable ? spriteTable->GetSprite(name) : nullptr;
    return sprite ? core::ToValue(engine::Ref<engine::Sprite>(sprite))
                  : core::ToValue(missingSprite);
}

core::Value SpriteNameConverter::ConvertBack(const core::Value& value, const core::ValueType*) {
    if (value.IsNull())
        return {};
    if (value.Kind() == core::ValueKind::Object)
        if (const auto* sprite = value.Object().As<engine::Sprite>())
            return core::Value(sprite->Name());
    throw core::ValueConversionError("Unable to cast object of type " +
                                     core::detail::Demangle(value.HeldType().name()) +
                                     " to type Sprite.");
}

void SpriteNameConverter::Awake() {
    ValueConverterProvider::Instance().Register(converterName, ConverterRef(this));
}

void SpriteNameConverter::OnDestroy() {
    ValueConverterProvider::Instance().Unregister(converterName, ConverterRef(this));
}

}  // namespace binding
