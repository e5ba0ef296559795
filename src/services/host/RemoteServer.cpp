#include "services/host/RemoteServer.h"

#include "services/client/ClientService.h"
#include "services/host/NetworkCore.h"
#include "services/net/ServerServiceProxy.h"

namespace services {

RemoteServer::RemoteServer() = default;
RemoteServer::~RemoteServer() = default;

void RemoteServer::Init() {
    networkClient_ = &NetworkCore::Instance();
    ClientService& clientService = ClientService::Instance();
    serverServiceProxy_ = std::make_shared<net::ServerServiceProxy>(*networkClient_->Client());
    clientService.SetServerService(serverServiceProxy_);
    // Without the facade's readers in the core's table no reply would reach its event.
    if (clientService.Handlers().Count() == 0)
        clientService.RegisterHandlers();
    networkClient_->Handlers().AddHandlers(clientService.Handlers());
}

void RemoteServer::Update() {
    if (networkClient_)
        networkClient_->GetMessage();
}

void RemoteServer::Shutdown() {
    if (networkClient_)
        networkClient_->Shutdown();
}

}  // namespace services
