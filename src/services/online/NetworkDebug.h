#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/math/Rect.h"
#include "engine/object/Component.h"

class ConnectionController;
class SessionController;

// A debugging window for the online account service. On its first frame it starts the
// network core towards serverHost:serverPort and wires the account service (its request
// proxy over the core's client, its readers in the core's table); every frame it pumps the
// core's messages. The window "Network Debug" shows the connection's and the session's
// states and has buttons to connect, disconnect, reconnect, log in and log out.
class NetworkDebug : public engine::Component {
public:
    std::string serverHost = "127.0.0.1";
    int32_t serverPort = 47110;
    int32_t windowId = 0;
    engine::Rect windowRect{10, 10, 320, 200};

    static constexpr auto DeclaredFields() {
        using T = NetworkDebug;
        return std::make_tuple(engine::Field("serverHost", &T::serverHost),
                               engine::Field("serverPort", &T::serverPort),
                               engine::Field("windowId", &T::windowId),
                               engine::Field("windowRect", &T::windowRect));
    }

    void Awake() override;
    void Update() override;
    void OnGUI() override;

private:
    // Starts the core and wires the account service (the first frame).
    void Setup();

    ConnectionController* connectionController_ = nullptr;
    SessionController* sessionController_ = nullptr;
    bool setUp_ = false;
};

CORE_TYPE_NAME(NetworkDebug, "NetworkDebug");
