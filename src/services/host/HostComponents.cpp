#include "services/host/HostComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "services/host/ServerManager.h"

namespace services {

void RegisterHostComponents() {
    static const bool registered = [] {
        engine::ComponentRegistry::Register<ServerManager>("ServerManager")
            .Method("Init", &ServerManager::Init);
        return true;
    }();
    (void)registered;
}

}  // namespace services
