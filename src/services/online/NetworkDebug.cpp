/*
 * Drives the network core from a scene component and offers its controls in a window. The first
 * Update runs Setup once, and each Update, that first one included, then pumps the core's
 * messages, which is how replies reach the account service's events. OnGUI only reads the two
 * sibling controllers' states and calls their methods; it keeps no connection state of its own.
 */
#include "services/online/NetworkDebug.h"

#include <memory>

#include "engine/debug/DebugGui.h"
#include "engine/fields/Enum.h"
#include "engine/object/GameObject.h"
#include "services/host/NetworkCore.h"
#include "services/net/ServerNetworkServiceProxy.h"
#include "services/online/ClientNetworkService.h"
#include "services/online/ConnectionController.h"
#include "services/online/SessionController.h"

void NetworkDebug::Awake() {
    // Either sibling may be absent; the window then shows "-" for its state and its buttons have
    // no effect.
    connectionController_ = GetComponent<ConnectionController>();
    sessionController_ = GetComponent<SessionController>();
}

void NetworkDebug::Setup() {
    // Set before anything can fail, so a failed Init is not tried again every frame.
    setUp_ = true;
    services::NetworkCore& core = services::NetworkCore::Instance();
    if (!core.Init(serverHost, serverPort) || !core.Client())
        return;
    services::ClientNetworkService& online = services::ClientNetworkService::Instance();
    // The proxy is built on a reference to the core's client, which is why a null client returns
    // above.
    online.SetServerService(
        std::make_shared<services::net::ServerNetworkServiceProxy>(*core.Client()));
    // The connection speaks the account protocol only: the game protocol's readers, which
    // share some of its ids, leave the table first.
    core.Handlers().ClearHandler();
    // Must follow ClearHandler, which would otherwise empty the table of these readers too.
    core.Handlers().AddHandlers(online.Handlers());
}

void NetworkDebug::Update() {
    if (!setUp_)
        Setup();
    services::NetworkCore::Instance().GetMessage();
}

void NetworkDebug::OnGUI() {
    using engine::DebugGui;
    // The returned rectangle is stored and passed in again on the next call.
    windowRect = DebugGui::Window(windowId, windowRect, "Network Debug", [&] {
        {
            DebugGui::Row row;
            DebugGui::Label("Network State", 120);
            DebugGui::Label(connectionController_
                                ? engine::EnumToString(connectionController_->CurrentState())
                                : std::string("-"));
        }
        {
            DebugGui::Row row;
            DebugGui::Label("Session State", 120);
            DebugGui::Label(sessionController_
                                ? engine::EnumToString(sessionController_->CurrentState())
                                : std::string("-"));
        }
        DebugGui::Label("LocalServerService Mode");
        {
            DebugGui::Row row;
            // Button comes first in the condition so that it is called, and drawn, even when there
            // is no controller to act on.
            if (DebugGui::Button("Connect") && connectionController_)
                connectionController_->Connect();
            if (DebugGui::Button("Disconnect") && connectionController_)
                connectionController_->Disconnect();
            if (DebugGui::Button("Reconnect") && connectionController_)
                connectionController_->Reconnect();
        }
        {
            DebugGui::Row row;
            if (DebugGui::Button("Login") && sessionController_)
                sessionController_->Login();
            if (DebugGui::Button("Logout") && sessionController_)
                sessionController_->Logout();
        }
    });
}
