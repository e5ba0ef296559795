/*
 * Gives the two integer selectors their ways to show a target: object visibility, or graphic
 * alpha.
 */
#include "binding/widgets/IntSelector.h"

namespace binding {

void IntSelector::Show(engine::GameObject& target, bool marked) {
    BindingUtility::ShowOrHide(target, marked);
}

void AlphaIntSelector::Show(engine::Graphic& target, bool marked) {
    BindingUtility::SetGraphicAlpha(target, marked ? 255.0f : 0.0f);
}

}  // namespace binding
