#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"

namespace services::net {

// The shipped settings both ends of the remote protocol read (Data/Local/Network).
// PublicKey is the 7-character text the message encryption's key is made from. Every copy
// of the game carries it, so it keeps casual observers from reading messages and nothing
// more: anyone holding the game can decrypt, forge or replay traffic.
struct NetworkSettings {
    static constexpr std::string_view TablePath = "Local/Network";
    static constexpr std::size_t PublicKeyLength = 7;

    std::string PublicKey;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("PublicKey", &NetworkSettings::PublicKey));
    }

    // The shipped key, or nothing (logged) when the file is missing or its key is not 7
    // characters long.
    static std::optional<std::string> LoadPublicKey();
};

}  // namespace services::net

CORE_TYPE_NAME(services::net::NetworkSettings, "Vorrel.Kestrun.NetworkSettings");
