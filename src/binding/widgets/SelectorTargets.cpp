/*
 * Decides whether one config of a selector matches the bound value, by the comparison chosen on
 * the selector.
 */
#include "binding/widgets/SelectorTargets.h"

#include "core/Format.h"
#include "engine/system/Log.h"

namespace binding {

// The order of the operands matters: with config 3 and bound value 5, Less tests 3 < 5 and passes,
// while Greater fails.
bool SelectorTest(SelectorTestFunction function, int32_t configValue, int32_t boundValue,
                  const engine::Object* context) {
    switch (function) {
        case SelectorTestFunction::Never:
            return false;
        case SelectorTestFunction::Less:
            return configValue < boundValue;
        case SelectorTestFunction::LessEqual:
            return configValue <= boundValue;
        case SelectorTestFunction::Greater:
            return configValue > boundValue;
        case SelectorTestFunction::GreaterEqual:
            return configValue >= boundValue;
        case SelectorTestFunction::Equal:
            return configValue == boundValue;
        case SelectorTestFunction::NotEqual:
            return configValue != boundValue;
        case SelectorTestFunction::Always:
            return true;
    }
    // Reached only by a number outside the enum, such as 9, as each named case returns above.
    engine::Log::Error(core::Format("Unsupported function {0}", static_cast<int32_t>(function)),
                       context);
    return false;
}

}  // namespace binding
