/*
 * Start finds the graphic and binds the source text to StringValue; each write to that property
 * then picks a colour from configs and applies it.
 */
#include "binding/widgets/ColorSetter.h"

#include <algorithm>

namespace binding {

void ColorSetter::Start() {
    graphic_ = engine::Ref<engine::Graphic>(
        RequireComponent<engine::Graphic>("Require UI.Graphic Component"));
    if (!graphic_)
        return;
    MakeBinding(path, this, "StringValue");
    AddBindingsToContext();
}

void ColorSetter::SetStringValue(std::string value) {
    stringValue_ = std::move(value);
    if (!graphic_)
        return;
    // The search compares whole strings exactly and stops at the first match, so a later duplicate
    // value is never used.
    const auto match = std::find_if(configs.begin(), configs.end(),
                                    [&](const Config& c) { return c.value == stringValue_; });
    graphic_->SetColor(match != configs.end() ? match->color : defaultColor);
}

}  // namespace binding
