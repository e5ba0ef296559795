/*
 * Keeps the account session in step with the connection and the server's replies. Connection
 * events move the state to Invalid on a drop and to Logout on a fresh connection; Login and Logout
 * send a request, enter a waiting state and arm a time-out, and the matching reply settles the
 * state and stops it. hasLoggedIn_ and loginToken_ outlive a drop, so that OnReconnected can ask
 * the server to resume the session instead of waiting for a new login.
 */
#include "services/online/SessionController.h"

#include "core/TarnelLogger.h"
#include "core/TimeSpan.h"
#include "engine/object/GameObject.h"
#include "engine/system/Device.h"
#include "services/online/ClientNetworkService.h"
#include "services/online/ConnectionController.h"

namespace {

const core::ILogger& Logger() {
    return core::LoggerFor<SessionController>();
}

services::ClientNetworkService& Online() {
    return services::ClientNetworkService::Instance();
}

}  // namespace

void SessionController::Awake() {
    connectionController_ = GetComponent<ConnectionController>();
    if (connectionController_) {
        Own(connectionController_->Connected.Subscribe({this, &SessionController::OnConnected}));
        Own(connectionController_->Disconnected.Subscribe(
            {this, &SessionController::OnDisconnected}));
        Own(connectionController_->Reconnected.Subscribe(
            {this, &SessionController::OnReconnected}));
    }
    // Subscribed even without a connection controller, since replies come through the shared
    // facade and not through that component.
    Own(Online().ReplyLoginEvent.Subscribe({this, &SessionController::OnReplyLoginEvent}));
    Own(Online().ReplyLogoutEvent.Subscribe({this, &SessionController::OnReplyLogoutEvent}));
    Own(Online().ReplyReconnectEvent.Subscribe({this, &SessionController::OnReplyReconnectEvent}));
}

void SessionController::OnDestroy() {
    // A pending time-out captures this object and would write to it after its destruction.
    StopTimeout();
}

void SessionController::Login() {
    if (currentState_ == SessionState::Login || currentState_ == SessionState::LoggingIn) {
        Logger().Warn("Already login");
        return;
    }
    // Invalid means there is no connection to log in over; OnConnected has to move the state to
    // Logout first.
    if (currentState_ == SessionState::Invalid) {
        Logger().Warn("Login failed. invalid state {0}", engine::EnumToString(currentState_));
        return;
    }
    Logger().Info("DoLogin");
    auto args = std::make_shared<services::AccountArgs>();
    args->loginType = services::LoginType::DeviceID;
    args->deviceID = engine::Device::UniqueIdentifier();
    // With no request interface set nothing is sent, yet the state still becomes LoggingIn, and
    // the time-out below brings it back.
    if (const auto& service = Online().ServerService())
        service->Login(args);
    currentState_ = SessionState::LoggingIn;
    // If no reply comes in time, the state returns to Logout, from which Login is accepted again.
    StartTimeout("OnLoginTimeout", SessionState::Logout);
}

void SessionController::Logout() {
    if (currentState_ == SessionState::LoggingOut || currentState_ == SessionState::Logout) {
        Logger().Warn("Already logout");
        return;
    }
    if (currentState_ == SessionState::Invalid) {
        Logger().Warn("Logout failed. invalid state {0}", engine::EnumToString(currentState_));
        return;
    }
    Logger().Info("DoLogout");
    currentState_ = SessionState::LoggingOut;
    if (const auto& service = Online().ServerService())
        service->Logout();
    // Falls back to Login, because an unanswered logout leaves the session presumed open and
    // Logout can then be called again.
    StartTimeout("OnLogoutTimeout", SessionState::Login);
}

void SessionController::OnReplyLoginEvent(
    services::LoginResult result, const std::shared_ptr<const services::LoginReplyMessage>& reply) {
    Logger().Info("OnLogin: {0}", engine::EnumToString(result));
    if (result == services::LoginResult::Success) {
        currentState_ = SessionState::Login;
        hasLoggedIn_ = true;
        // The reply may be null even on success, which leaves an empty token. State, flag and
        // token are all set before LoggedIn is raised, so subscribers find them up to date.
        loginToken_ = reply ? reply->loginToken : std::string();
        LoggedIn.Raise();
    } else {
        currentState_ = SessionState::Logout;
    }
    StopTimeout();
}

void SessionController::OnReplyLogoutEvent(services::LoginResult result) {
    Logger().Info("OnLogout: {0}", engine::EnumToString(result));
    if (result == services::LoginResult::Success) {
        currentState_ = SessionState::Logout;
        // Cleared so that a later reconnection ends in Logout and does not try to resume the
        // closed session.
        hasLoggedIn_ = false;
        LoggedOut.Raise();
    } else {
        currentState_ = SessionState::Login;
    }
    StopTimeout();
}

// The reply brings only a result, so the token from the last login stays in use. A failure leaves
// hasLoggedIn_ set, so the next reconnection tries to resume again.
void SessionController::OnReplyReconnectEvent(services::LoginResult result) {
    Logger().Info("Onreconnect: {0}", engine::EnumToString(result));
    if (result == services::LoginResult::Success) {
        currentState_ = SessionState::Login;
        hasLoggedIn_ = true;
        LoggedIn.Raise();
    } else {
        currentState_ = SessionState::Logout;
    }
    StopTimeout();
}

void SessionController::OnConnected() {
    Logger().Info("OnConnected");
    currentState_ = SessionState::Logout;
}

// Leaves hasLoggedIn_ and the token untouched for OnReconnected. LoggedOut is raised whatever the
// state was, so subscribers must accept it without an earlier LoggedIn.
void SessionController::OnDisconnected() {
    Logger().Info("OnDisconnected");
    currentState_ = SessionState::Invalid;
    LoggedOut.Raise();
}

void SessionController::OnReconnected() {
    Logger().Info("OnReconnected");
    if (hasLoggedIn_) {
        Logger().Info("Re-Reconnect");
        // The state stays Invalid until the reply or the time-out, so Login is refused while the
        // resume request is pending.
        DoReconnect();
    } else {
        currentState_ = SessionState::Logout;
    }
}

void SessionController::DoReconnect() {
    Logger().Info("DoReconnect");
    if (!startGameLoggedIn)
        return;
    auto args = std::make_shared<services::ReconnectArgs>();
    args->loginToken = loginToken_;
    args->loginType = services::LoginType::DeviceID;
    args->deviceID = engine::Device::UniqueIdentifier();
    if (const auto& service = Online().ServerService())
        service->Reconnect(args);
    StartTimeout("OnReconnectTimeout", SessionState::Logout);
}

// The task stores the pointer and not the text, so line must outlive it; the callers pass string
// literals.
void SessionController::StartTimeout(const char* line, SessionState state) {
    Logger().Info("StartTimeout");
    if (timeoutTask_) {
        Logger().Error("Task is already started");
        // The new time-out replaces the old one, which must not fire later.
        timeoutTask_.Stop();
    }
    engine::Ref<core::TimeService> service = core::TimeService::Instance();
    if (!service) {
        // The old task was stopped above, so its handle is dropped here as well; the request then
        // waits without a limit.
        timeoutTask_ = {};
        return;
    }
    timeoutTask_ = service->CreateAndStartTask(
        [this, line, state] {
            Logger().Info(line);
            currentState_ = state;
            timeoutTask_ = {};
        },
        core::TimeSpan::FromSeconds(timeout));
}

void SessionController::StopTimeout() {
    Logger().Info("StopTimeout");
    // Replies call this even when no time-out is pending, for instance when one arrives after the
    // time-out has fired.
    if (timeoutTask_)
        timeoutTask_.Stop();
    timeoutTask_ = {};
}
