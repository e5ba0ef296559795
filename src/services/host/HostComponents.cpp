#include "services/host/HostComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "services/cloud/CloudStorageService.h"
#include "services/host/ServerManager.h"
#include "services/online/ConnectionController.h"
#include "services/online/NetworkDebug.h"
#include "services/online/SessionController.h"

namespace services {

void RegisterHostComponents() {
    static const bool registered = [] {
        engine::ComponentRegistry::Register<ServerManager>("ServerManager")
            .Method("Init", &ServerManager::Init);
        engine::ComponentRegistry::Register<ConnectionController>("ConnectionController")
            .Method("Connect", &ConnectionController::Connect)
            .Method("Disconnect", &ConnectionController::Disconnect)
            .Method("Reconnect", &ConnectionController::Reconnect);
        engine::ComponentRegistry::Register<SessionController>("SessionController")
            .Method("Login", &SessionController::Login)
            .Method("Logout", &SessionController::Logout);
        engine::ComponentRegistry::Register<NetworkDebug>("NetworkDebug");
        engine::ComponentRegistry::Register<CloudStorageService>("CloudStorageService")
            .Method("Sync", &CloudStorageService::Sync)
            .Method("Shutdown", &CloudStorageService::Shutdown);
        return true;
    }();
    (void)registered;
}

}  // namespace services
