/*
 * Builds integer tweens: one writes each step into a text, the other into a number that only its
 * own callback holds.
 */
#include "ui/animation/MarlixExtansion.h"

#include <memory>
#include <string>

#include "core/Format.h"
#include "core/SafeParse.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace Vorrel {

engine::Tween MarlixExtansion::NumGrowth(engine::Text* text, int endValue, float during) {
    if (!text) {
        engine::Log::Error("MarlixExtansion.NumGrowth: no text given");
        return {};
    }
    int32_t startValue = 0;
    if (!core::CommonComponent::SafeParse::ParseToInt(text->GetText(), 0, startValue))
        engine::Log::Warning(
            core::Format("NumGrowth: \"{0}\" is no integer, counting from 0", text->GetText()),
            text);
    // The callback looks the text up for each value, because the text may be destroyed while the
    // tween runs and a plain pointer would then dangle.
    engine::Ref<engine::Text> target = text;
    return engine::Tweens::FromTo<int>(text, startValue, endValue, during, [target](int value) {
        if (engine::Text* shown = target.Get())
            shown->SetText(std::to_string(value));
    });
}

engine::Tween MarlixExtansion::NumGrowth(int /*startValue*/, int endValue, float during) {
    // Shared with the callback because the number must outlive this function; it is freed with the
    // last copy of the callback.
    auto value = std::make_shared<int>(0);
    return engine::Tweens::FromTo<int>(nullptr, 0, endValue, during,
                                       [value](int next) { *value = next; });
}

}  // namespace Vorrel
