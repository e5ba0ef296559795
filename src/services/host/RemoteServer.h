#pragma once

#include <memory>

#include "core/TypeName.h"
#include "services/host/IServer.h"

namespace services {

class NetworkCore;
namespace net {
class ServerServiceProxy;
}

// The host of the remote mode: the game server runs elsewhere. Requests go straight out
// through a ServerServiceProxy over the network core's client (no request queue), and the
// replies and pushes the core fetches every frame raise ClientService's events.
class RemoteServer final : public IServer {
public:
    RemoteServer();
    ~RemoteServer() override;

    // Makes the proxy ClientService's request interface, files ClientService's readers and
    // adds them to the network core's table, so replies reach their events.
    void Init() override;
    // Lets the core fetch and dispatch the waiting messages.
    void Update() override;
    void Shutdown() override;

private:
    NetworkCore* networkClient_ = nullptr;
    std::shared_ptr<net::ServerServiceProxy> serverServiceProxy_;
};

}  // namespace services

CORE_TYPE_NAME(services::RemoteServer, "Vorrel.Kestrun.RemoteServer");
