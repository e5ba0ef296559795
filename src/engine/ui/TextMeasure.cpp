#include "engine/ui/TextMeasure.h"

#include "engine/runtime/Engine.h"

namespace engine {

namespace {
// The engine's measure (an engine local, so a reset engine measures headless again).
struct TextMeasureState {
    std::shared_ptr<ITextMeasure> measure;
    int version = 0;
};

TextMeasureState* Find() {
    return Engine::Get().FindLocal<TextMeasureState>();
}
}  // namespace

void TextMeasure::Set(std::shared_ptr<ITextMeasure> measure) {
    TextMeasureState& state = Engine::Get().Local<TextMeasureState>();
    state.measure = std::move(measure);
    ++state.version;
}

ITextMeasure* TextMeasure::Current() {
    TextMeasureState* state = Find();
    return state ? state->measure.get() : nullptr;
}

int TextMeasure::Version() {
    TextMeasureState* state = Find();
    return state ? state->version : 0;
}

}  // namespace engine
