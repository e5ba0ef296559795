/*
 * Makes the encryption component known to the engine's registry under its scene name.
 */
#include "services/save/SaveComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "services/save/EncryptionService.h"

namespace services {

void RegisterSaveComponents() {
    // A function-local static is initialised once, even with concurrent callers, so later calls
    // register nothing.
    static const bool registered = [] {
        engine::ComponentRegistry::Register<EncryptionService>("EncryptionService");
        return true;
    }();
    (void)registered;
}

}  // namespace services
