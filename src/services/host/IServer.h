#pragma once

namespace services {

// A host of the game server: creates and wires it, drives it every frame and shuts it down
// when the application quits. These are the host's own operations, called by
// ServerManager, not engine callbacks.
class IServer {
public:
    virtual ~IServer() = default;

    virtual void Init() = 0;
    virtual void Update() = 0;
    virtual void Shutdown() = 0;
};

}  // namespace services
