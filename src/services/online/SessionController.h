#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "core/Event.h"
#include "core/TimeService.h"
#include "core/TypeName.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "services/client/ResultEnums.h"
#include "services/online/OnlineRecords.h"

class ConnectionController;

// Logs in to the account server with the device's identifier and keeps the login token,
// following the connection controller on the same object: connected means logged out,
// a drop means no session, a reconnection logs in again with the token (when the scene
// sets startGameLoggedIn). Every request ends by its reply or after `timeout` seconds.
// The token and the device id are never logged. Main thread only.
class SessionController : public engine::Component {
public:
    enum class SessionState : int32_t {
        Invalid = 0,
        Logout = 1,
        Login = 2,
        LoggingIn = 3,
        LoggingOut = 4
    };

    float timeout = 10;
    bool startGameLoggedIn = false;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("timeout", &SessionController::timeout),
            engine::Field("startGameLoggedIn", &SessionController::startGameLoggedIn));
    }

    void Login();
    void Logout();

    SessionState CurrentState() const { return currentState_; }
    services::LoginType CurrentLoginType() const { return currentLoginType_; }
    void SetCurrentLoginType(services::LoginType type) { currentLoginType_ = type; }
    const std::string& LoginToken() const { return loginToken_; }

    core::Event<> LoggedIn;
    core::Event<> LoggedOut;

    void OnReplyLoginEvent(services::LoginResult result,
                           const std::shared_ptr<const services::LoginReplyMessage>& reply);
    void OnReplyLogoutEvent(services::LoginResult result);
    void OnReplyReconnectEvent(services::LoginResult result);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnConnected();
    void OnDisconnected();
    void OnReconnected();
    void DoReconnect();
    // Starts a time-out of `timeout` seconds that logs `line` and moves to `state`.
    void StartTimeout(const char* line, SessionState state);
    void StopTimeout();

    ConnectionController* connectionController_ = nullptr;
    SessionState currentState_ = SessionState::Invalid;
    core::ScheduledTask timeoutTask_;
    bool hasLoggedIn_ = false;
    std::string loginToken_;
    services::LoginType currentLoginType_ = services::LoginType::DeviceID;
};

ENGINE_ENUM(SessionController::SessionState, Invalid, Logout, Login, LoggingIn, LoggingOut)

CORE_TYPE_NAME(SessionController, "SessionController");
