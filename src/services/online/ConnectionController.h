#pragma once

#include <cstdint>
#include <tuple>

#include "core/Event.h"
#include "core/TimeService.h"
#include "core/TypeName.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "services/host/IMessagingClient.h"

class SessionController;

// Connects the network core's client to the account server and keeps it connected: every
// frame it watches the client's status, answers a drop with up to connectRetry
// reconnection attempts of connectTimeout seconds each, disconnects while the device has
// no internet, and follows the application's pause and resume once a connection has
// succeeded. Time-outs run on the scene's TimeService. Main thread only.
class ConnectionController : public engine::Component {
public:
    enum class NetworkState : int32_t {
        Disconnected = 0,
        Connected = 1,
        Connecting = 2,
        Reconnecting = 3
    };

    float connectTimeout = 5;
    int32_t connectRetry = 3;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("connectTimeout", &ConnectionController::connectTimeout),
            engine::Field("connectRetry", &ConnectionController::connectRetry));
    }

    // The registered controller, else the first in the scene; nullptr after "Can not find
    // ConnectionController instance".
    static ConnectionController* Instance();

    // Starts connecting; false (and nothing else) while the internet is unreachable.
    bool Connect();
    // Disconnects and shuts the client down; no automatic reconnection after it.
    void Disconnect();
    // Disconnects when connected, waits 50 ms, then connects again (nothing while
    // DisableNetwork is set).
    void Reconnect();
    // The waiting routine: connects once the core's client runs.
    engine::Routine WaitNetworkInitialized();

    NetworkState CurrentState() const { return currentState_; }
    bool RetryConnection() const { return enableReconnect_ && counter_ < connectRetry; }
    SessionController* GetSessionController() const { return sessionController_; }
    bool DisableNetwork() const { return disableNetwork_; }
    void SetDisableNetwork(bool disable) { disableNetwork_ = disable; }
    int32_t Counter() const { return counter_; }

    core::Event<> Connected;
    core::Event<> Disconnected;
    core::Event<> Reconnected;
    core::Event<> ConnectionTimeout;
    core::Event<> ReconnectionFailed;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnNetworkInitialized();
    void OnConnected();
    void OnDisconnected();
    void DoReconnection();
    void OnConnectionTimeout();
    void OnReconnectionTimeout();
    void StartTimeout(void (ConnectionController::*onTimeout)());
    void StopTimeout();

    SessionController* sessionController_ = nullptr;
    core::ScheduledTask timeoutTask_;
    engine::RoutineHandle waitNetworkTask_;
    services::ConnectionStatus lastStatus_ = services::ConnectionStatus::Disconnected;
    services::IMessagingClient* netClient_ = nullptr;
    int32_t counter_ = 0;
    bool enableReconnect_ = false;
    bool connectedFlag_ = false;
    bool initialized_ = false;
    bool disableNetwork_ = false;
    NetworkState currentState_ = NetworkState::Disconnected;

    static inline engine::Ref<ConnectionController> instance_;
};

ENGINE_ENUM(ConnectionController::NetworkState, Disconnected, Connected, Connecting, Reconnecting)

CORE_TYPE_NAME(ConnectionController, "ConnectionController");
