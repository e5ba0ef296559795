/*
 * Selects a style by the bound text and writes its values to the target's properties through
 * reflection. Start binds StringValue, whose setter finds the matching config and passes its style
 * to Apply.
 */
#include "binding/widgets/CustomizedSetter.h"

#include <algorithm>

#include "core/Format.h"
#include "core/reflection/ClassInfo.h"

namespace binding {

void CustomizedSetter::Start() {
    if (!target) {
        engine::Log::Error("target is null", this);
        return;
    }
    MakeBinding(path, this, "StringValue");
    AddBindingsToContext();
}

void CustomizedSetter::SetStringValue(std::string value) {
    stringValue_ = std::move(value);
    // Without an exact match the default style is applied, so an unknown text still changes the
    // target.
    const auto match = std::find_if(configs.begin(), configs.end(),
                                    [&](const Config& c) { return c.value == stringValue_; });
    Apply(match != configs.end() ? match->style : defaultStyle);
}

void CustomizedSetter::Apply(const Style& style) {
    const core::ObjectHandle handle(target.Get());
    if (!handle)
        return;
    const core::ClassInfo* info = handle.Class();
    // This name is used only in the log messages; the object's name stands in when there is no
    // class information.
    const std::string typeName = info ? info->Name() : target.Get()->GetGameObject().Name();
    // Setters run in list order, so if two name the same property the later value stands. A failed
    // one is skipped without undoing those already applied.
    for (const StyleSetter& setter : style.setters) {
        const core::PropertyInfo* property = core::FindPropertyOf(handle, setter.targetPath);
        if (!property) {
            engine::Log::Error(
                core::Format("Invalid propery {0}, targetType={1}", setter.targetPath, typeName),
                this);
            continue;
        }
        if (setter.value.valueType == UnionObject::ValueType::None) {
            engine::Log::Error(core::Format("Invalid value type {0}, targetType={1}",
                                            engine::EnumToString(setter.value.valueType), typeName),
                               this);
            continue;
        }
        property->SetValue(handle, setter.value.GetBoxedValue());
    }
}

}  // namespace binding
