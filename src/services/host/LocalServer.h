#pragma once

#include <memory>

#include "services/host/IServer.h"

namespace services {

class LocalServerService;
class NetworkCore;
class ServerServiceWrapper;

// The host of the in-process server: wires the server to the client facade and puts the
// request queue in front of it (Init), runs the queued requests every frame (Update), and
// at quit ends the game and shuts the server down (Shutdown, once; no update after it).
class LocalServer final : public IServer {
public:
    void Init() override;
    void Update() override;
    void Shutdown() override;

    LocalServerService* Service() const { return localServerService_; }
    const std::shared_ptr<ServerServiceWrapper>& Wrapper() const { return serverServiceWrapper_; }

private:
    LocalServerService* localServerService_ = nullptr;
    std::shared_ptr<ServerServiceWrapper> serverServiceWrapper_;
    NetworkCore* networkClient_ = nullptr;
    bool shutDown_ = false;
};

}  // namespace services
