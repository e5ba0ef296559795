#include "services/host/LocalServer.h"

#include "services/client/ClientService.h"
#include "services/host/NetworkCore.h"
#include "services/server/LocalServerService.h"
#include "services/server/ServerServiceWrapper.h"

namespace services {

void LocalServer::Init() {
    // 1. The network core, polled every frame.
    networkClient_ = &NetworkCore::Instance();
    // 2. The client facade. The online account service is taken here too once it exists.
    ClientService& clientService = ClientService::Instance();
    // 3. (The network proxy of the online account service comes with the remote mode.)
    // 4. The in-process server, answering through the facade.
    localServerService_ = &LocalServerService::Instance();
    localServerService_->SetClientService(&clientService);
    // 5. Save storage, tables and store products.
    localServerService_->Init();
    // 6. The request queue in front of the server.
    serverServiceWrapper_ = std::make_shared<ServerServiceWrapper>(*localServerService_);
    // 7. (The online account service's request interface, with the remote mode.)
    // 8. From here on, requests can be made.
    clientService.SetServerService(serverServiceWrapper_);
    // 9. (The online account service's network handlers join the core's table, with the
    //    remote mode.)
}

void LocalServer::Update() {
    if (shutDown_ || !serverServiceWrapper_)
        return;
    networkClient_->GetMessage();
    serverServiceWrapper_->RunQueue();
}

void LocalServer::Shutdown() {
    if (shutDown_ || !localServerService_)
        return;
    shutDown_ = true;
    networkClient_->Shutdown();
    // All three documents are marked before the storage stops, so its last pass writes them.
    localServerService_->EndGame();
    localServerService_->Shutdown();
}

}  // namespace services
