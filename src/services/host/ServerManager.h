#pragma once

#include <memory>
#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "services/host/IServer.h"
#include "services/host/ServerMode.h"

namespace services {

// The scene object that picks and drives the server's host. When it wakes it listens for
// the network core's Initialized event (and keeps its object across scene loads); that
// event creates the host of serverMode and initialises it. Every frame it updates the
// host; when the application quits it shuts the host down.
//
// serverMode has no value of its own: a scene that leaves it out gets RemoteServer.
class ServerManager : public engine::Component {
public:
    ServerMode serverMode = ServerMode::RemoteServer;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("serverMode", &ServerManager::serverMode));
    }

    // The recorded manager while it lives, else the first one in the open scenes (then
    // recorded); nullptr after "Can not find ServerManager instance" when there is none.
    static ServerManager* Instance();

    ServerMode Mode() const { return serverMode; }
    IServer* ServerInstance() const { return serverInstance_.get(); }
    void SetServerInstance(std::unique_ptr<IServer> server) { serverInstance_ = std::move(server); }

    // Creates the host for serverMode and initialises it. A host that exists already is kept
    // (a warning; nothing is made or initialised again). LocalServer is the mode the game
    // runs; RemoteServer needs the remote-server codec and logs an error for now; any other
    // value logs "Unknown server mode". In both cases no host is made.
    void Init();
    void OnNetworkInitialized() { Init(); }

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDisable() override;

private:
    std::unique_ptr<IServer> serverInstance_;
    static inline engine::Ref<ServerManager> instance_;
};

}  // namespace services

CORE_TYPE_NAME(services::ServerManager, "ServerManager");
