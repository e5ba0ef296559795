#include "services/host/LocalServer.h"

#include "services/client/ClientService.h"
#include "services/host/NetworkCore.h"
#include "services/net/ServerNetworkServiceProxy.h"
#include "services/online/ClientNetworkService.h"
#include "services/server/LocalServerService.h"
#include "services/server/ServerServiceWrapper.h"

namespace services {

void LocalServer::Init() {
    // 1. The network core, polled every frame.
    networkClient_ = &NetworkCore::Instance();
    // 2. The client facade and the online account service.
    ClientService& clientService = ClientService::Instance();
    ClientNetworkService& onlineService = ClientNetworkService::Instance();
    // 3. The account service's request proxy over the core's client (which in local mode
    //    is never connected, so nothing it sends leaves).
    std::shared_ptr<IServerNetworkService> proxy;
    if (IMessagingClient* client = networkClient_->Client())
        proxy = std::make_shared<net::ServerNetworkServiceProxy>(*client);
    // 4. The in-process server, answering through the facade.
    localServerService_ = &LocalServerService::Instance();
    localServerService_->SetClientService(&clientService);
    localServerService_->SetRemoteServerService(proxy);
    // 5. Save storage, tables and store products.
    localServerService_->Init();
    // 6. The request queue in front of the server.
    serverServiceWrapper_ = std::make_shared<ServerServiceWrapper>(*localServerService_);
    // 7. The online account service's request interface.
    onlineService.SetServerService(proxy);
    // 8. From here on, requests can be made.
    clientService.SetServerService(serverServiceWrapper_);
    // 9. The core's table holds the account service's readers only.
    networkClient_->Handlers().ClearHandler();
    networkClient_->Handlers().AddHandlers(onlineService.Handlers());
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
