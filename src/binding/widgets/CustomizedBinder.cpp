/*
 * Creates one binding per config, all on the same target component, then adds them together; an
 * unset target is logged and yields none.
 */
#include "binding/widgets/CustomizedBinder.h"

namespace binding {

void CustomizedBinder::Start() {
    if (!target) {
        engine::Log::Error("target is null", this);
        return;
    }
    for (const Config& config : configs)
        MakeConvertedBinding(
            config.path, target.Get(), config.targetPath,
            ValueConverterProvider::Instance().GetValueConverter(config.converterName));
    AddBindingsToContext();
}

}  // namespace binding
