/*
 * Turns the client's polled status into events and reconnection attempts. Awake registers the
 * controller and subscribes to the core's Initialized event; until that has come, Update does
 * nothing. After it, Update compares the status with lastStatus_ and calls OnConnected or
 * OnDisconnected on a change. Those two read currentState_ to learn what was being attempted,
 * counter_ tallies failed reconnection attempts, and enableReconnect_ separates a dropped
 * connection from a requested end. Attempts share one time-out, timeoutTask_, so a new one
 * replaces the last.
 */
#include "services/online/ConnectionController.h"

#include <chrono>
#include <thread>

#include "core/TarnelLogger.h"
#include "core/TimeSpan.h"
#include "engine/object/GameObject.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/Device.h"
#include "engine/system/Log.h"
#include "services/host/NetworkCore.h"
#include "services/online/SessionController.h"

namespace {

const core::ILogger& Logger() {
    return core::LoggerFor<ConnectionController>();
}

bool InternetReachable() {
    return engine::Device::InternetReachability() != engine::NetworkReachability::NotReachable;
}

services::NetworkCore& Core() {
    return services::NetworkCore::Instance();
}

}  // namespace

ConnectionController* ConnectionController::Instance() {
    if (!instance_)
        instance_ = engine::FindObjectOfType<ConnectionController>();
    if (!instance_)
        engine::Log::Info("Can not find ConnectionController instance");
    return instance_.Get();
}

void ConnectionController::Awake() {
    instance_ = this;
    sessionController_ = GetComponent<SessionController>();
    // Released with the controller, so the core never calls a dead one.
    Own(Core().Initialized.Subscribe({this, &ConnectionController::OnNetworkInitialized}));
}

void ConnectionController::OnDisable() {
    // Another controller may have registered itself since, and its registration must stay.
    if (instance_.Get() == this)
        instance_.Reset();
}

void ConnectionController::OnDestroy() {
    // A pending time-out would call into this object after it is gone.
    StopTimeout();
}

void ConnectionController::OnNetworkInitialized() {
    netClient_ = Core().Client();
    // Starting from Disconnected makes a client that is already connected count as a change at the
    // next Update.
    lastStatus_ = services::ConnectionStatus::Disconnected;
    initialized_ = true;
}

void ConnectionController::Update() {
    if (!initialized_ || !netClient_)
        return;
    const services::ConnectionStatus status = netClient_->Status();
    if (status != lastStatus_) {
        if (status == services::ConnectionStatus::Disconnected)
            OnDisconnected();
        else if (status == services::ConnectionStatus::Connected)
            OnConnected();
        // Read again because the handlers and their subscribers may have disconnected or restarted
        // the client; the older value could make the next frame see a change that was already
        // handled.
        lastStatus_ = netClient_->Status();
    }
    if (!InternetReachable() && lastStatus_ != services::ConnectionStatus::Disconnected)
        Disconnect();
}

bool ConnectionController::Connect() {
    Logger().Info("Connect to server");
    if (!InternetReachable()) {
        Logger().Debug("Internet is not reachable");
        return false;
    }
    // Forgets the status of any earlier connection, so that reaching Connected is seen as a change
    // and OnConnected runs.
    lastStatus_ = services::ConnectionStatus::Disconnected;
    currentState_ = NetworkState::Connecting;
    enableReconnect_ = true;
    Core().Start();
    Core().Connect();
    StartTimeout(&ConnectionController::OnConnectionTimeout);
    return true;
}

void ConnectionController::OnConnected() {
    Logger().Info("OnConnected");
    StopTimeout();
    connectedFlag_ = true;
    // Only a connection that holds ends an outage, so only it gives the retries back.
    counter_ = 0;
    // Kept before it is overwritten, since it decides between Reconnected, which lets a session
    // resume, and Connected, which starts without one.
    const NetworkState was = currentState_;
    currentState_ = NetworkState::Connected;
    if (was == NetworkState::Reconnecting)
        Reconnected.Raise();
    else if (was == NetworkState::Connecting)
        Connected.Raise();
}

// With connectRetry at 3, a drop from Connected starts the first attempt with counter_ at 0. Each
// failure adds one: at 1 and 2 another attempt follows, at 3 the test 3 < 3 fails and
// ReconnectionFailed is raised. The drop itself is not counted, only attempts that ended.
void ConnectionController::OnDisconnected() {
    Logger().Info("OnDisconnected");
    const bool attemptEnded = currentState_ == NetworkState::Reconnecting;
    currentState_ = NetworkState::Disconnected;
    Disconnected.Raise();
    if (attemptEnded) {
        // A reconnection refused counts as a failed attempt, like one that timed out.
        StopTimeout();
        ++counter_;
    }
    if (RetryConnection()) {
        DoReconnection();
    } else if (attemptEnded) {
        Logger().Info("Retry connection ended.");
        ReconnectionFailed.Raise();
    }
}

// Uses the core's Disconnect rather than this class's own, which would clear enableReconnect_ and
// so forbid the attempts that may still follow.
void ConnectionController::DoReconnection() {
    Logger().Info("DoReconnection: counter={0}", counter_);
    Core().Disconnect();
    Core().Connect();
    currentState_ = NetworkState::Reconnecting;
    StartTimeout(&ConnectionController::OnReconnectionTimeout);
}

void ConnectionController::OnConnectionTimeout() {
    Logger().Info("OnConnectionTimeout");
    currentState_ = NetworkState::Disconnected;
    timeoutTask_ = {};
    ConnectionTimeout.Raise();
}

void ConnectionController::OnReconnectionTimeout() {
    Logger().Info("OnReconnectionTimeout");
    currentState_ = NetworkState::Disconnected;
    // This task has just fired. Its handle is dropped before DoReconnection, because StartTimeout
    // would otherwise find it and could take it for one still pending.
    timeoutTask_ = {};
    ++counter_;
    if (RetryConnection()) {
        DoReconnection();
    } else {
        Logger().Info("Retry connection ended.");
        ReconnectionFailed.Raise();
    }
}

// Clearing enableReconnect_ makes RetryConnection false. When Update later notices the status
// change, OnDisconnected therefore raises Disconnected but starts no attempt, and as the state is
// no longer Reconnecting it raises no ReconnectionFailed either.
void ConnectionController::Disconnect() {
    Logger().Info("Disconnect from server");
    currentState_ = NetworkState::Disconnected;
    enableReconnect_ = false;
    Core().Disconnect();
    Core().Shutdown();
}

void ConnectionController::Reconnect() {
    if (disableNetwork_)
        return;
    if (currentState_ != NetworkState::Disconnected) {
        Disconnect();
        Disconnected.Raise();
        // Blocks the calling thread, so the frame stands still for this time.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Connect leaves the state at Connecting; changing it to Reconnecting makes success raise
    // Reconnected. The time-out is still the one Connect armed, so its expiry raises
    // ConnectionTimeout and does not count as a retry.
    if (Connect())
        currentState_ = NetworkState::Reconnecting;
    else
        ReconnectionFailed.Raise();
}

void ConnectionController::OnApplicationPause(bool paused) {
    // Before the first successful connection, pause and resume leave an attempt in progress alone.
    if (!connectedFlag_)
        return;
    Logger().Debug("OnApplicationPause: {0}", paused);
    if (paused) {
        Disconnect();
        Disconnected.Raise();
    } else {
        Connect();
        currentState_ = NetworkState::Reconnecting;
    }
}

engine::Routine ConnectionController::WaitNetworkInitialized() {
    Logger().Info("WaitNetworkInitialized Started");
    while (!Core().Client() || !Core().Client()->IsStarted()) {
        Logger().Info("WaitNetworkInitialized Waiting...");
        co_await engine::NextFrame{};
    }
    Core().Connect();
    StartTimeout(&ConnectionController::OnConnectionTimeout);
    waitNetworkTask_ = {};
    Logger().Info("WaitNetworkInitialized Ended");
}

void ConnectionController::StartTimeout(void (ConnectionController::*onTimeout)()) {
    if (timeoutTask_) {
        Logger().Error("Task is already started");
        // The new time-out replaces the old one, which must not fire later.
        StopTimeout();
    }
    engine::Ref<core::TimeService> service = core::TimeService::Instance();
    // Without a TimeService the attempt goes on with no time limit.
    if (!service)
        return;
    timeoutTask_ = service->CreateAndStartTask([this, onTimeout] { (this->*onTimeout)(); },
                                               core::TimeSpan::FromSeconds(connectTimeout));
}

void ConnectionController::StopTimeout() {
    if (timeoutTask_)
        timeoutTask_.Stop();
    timeoutTask_ = {};
}
