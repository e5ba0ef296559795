#include "core/CoreComponents.h"

#include "core/EventManager.h"
#include "core/TimeService.h"
#include "engine/scene/ComponentRegistry.h"

namespace core {

void RegisterCoreComponents() {
    static const bool registered = [] {
        engine::ComponentRegistry::Register<EventManager>("EventManager");
        engine::ComponentRegistry::Register<TimeService>("TimeService");
        return true;
    }();
    (void)registered;
}

}  // namespace core
