/*
 * Declares plain data records together with the tables that describe them. Each record's
 * DeclaredFields pairs a name with a member pointer, so generic code can walk a record without
 * knowing its type. Each ENGINE_ENUM line repeats the enumerators of the enumeration above it, and
 * the two lists have to be kept in step.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"

namespace services {

// The records and result codes of the online account service. Records travel as BSON
// objects; every enumeration is a 32-bit number on the wire.

enum class LoginType : int32_t { DeviceID = 0, GameAccount = 1 };
ENGINE_ENUM(LoginType, DeviceID, GameAccount)

enum class GameStateResult : int32_t { Success = 0, Failed = 1, InvalidPlayerLevel = 2 };
// Success is 0 in this and the other result codes here, so a zero-initialised result reads as
// success.
ENGINE_ENUM(GameStateResult, Success, Failed, InvalidPlayerLevel)

enum class MailResult : int32_t { Success = 0, InvalidMailID = 1 };
ENGINE_ENUM(MailResult, Success, InvalidMailID)

enum class ServiceMailResult : int32_t { Success = 0, InvalidMessage = 1, InvalidContent = 2 };
ENGINE_ENUM(ServiceMailResult, Success, InvalidMessage, InvalidContent)

enum class SystemEventType : int32_t { ForceLogout = 0 };
// As the single value is 0 and also the default in SystemEventMessage, a record whose type was
// never set reads as ForceLogout.
ENGINE_ENUM(SystemEventType, ForceLogout)

enum class DevicePlatform : int32_t { Android = 0, iOS = 1 };
ENGINE_ENUM(DevicePlatform, Android, iOS)

struct AccountArgs {
    // For a DeviceID login SessionController fills only loginType and deviceID, leaving the two
    // account strings empty.
    LoginType loginType = LoginType::DeviceID;
    std::string deviceID;
    std::string accountID;
    std::string accountPassword;

    // Static, because member pointers describe the type and need no instance. The names are
    // separate strings: renaming a member leaves its declared name as it was, and a new member
    // stays out of the table until it is added here.
    static constexpr auto DeclaredFields() {
        using T = AccountArgs;
        return std::make_tuple(engine::Field("loginType", &T::loginType),
                               engine::Field("deviceID", &T::deviceID),
                               engine::Field("accountID", &T::accountID),
                               engine::Field("accountPassword", &T::accountPassword));
    }
};

// Carries the fields of AccountArgs plus the token of the earlier login, which lets a session be
// resumed after a reconnection.
struct ReconnectArgs {
    LoginType loginType = LoginType::DeviceID;
    std::string loginToken;
    std::string deviceID;
    std::string accountID;
    std::string accountPassword;

    static constexpr auto DeclaredFields() {
        using T = ReconnectArgs;
        return std::make_tuple(
            engine::Field("loginType", &T::loginType), engine::Field("loginToken", &T::loginToken),
            engine::Field("deviceID", &T::deviceID), engine::Field("accountID", &T::accountID),
            engine::Field("accountPassword", &T::accountPassword));
    }
};

struct LoginReplyMessage {
    // SessionController keeps this after a successful login and sends it back in ReconnectArgs.
    std::string loginToken;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("loginToken", &LoginReplyMessage::loginToken));
    }
};

struct PlatformInfo {
    // An unset platform reads as Android, so a sender on iOS has to set it.
    DevicePlatform devicePlatform = DevicePlatform::Android;
    std::string dataEyeID;
    std::string channelID;
    std::string clientVersionCode;

    static constexpr auto DeclaredFields() {
        using T = PlatformInfo;
        return std::make_tuple(engine::Field("devicePlatform", &T::devicePlatform),
                               engine::Field("dataEyeID", &T::dataEyeID),
                               engine::Field("channelID", &T::channelID),
                               engine::Field("clientVersionCode", &T::clientVersionCode));
    }
};

struct ServiceMailMessage {
    std::string content;
    std::string contact;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("content", &ServiceMailMessage::content),
                               engine::Field("contact", &ServiceMailMessage::contact));
    }
};

struct SystemEventMessage {
    SystemEventType type = SystemEventType::ForceLogout;
    std::string args;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("type", &SystemEventMessage::type),
                               engine::Field("args", &SystemEventMessage::args));
    }
};

}  // namespace services
