#pragma once

#include <cstdint>

#include "engine/fields/Enum.h"

namespace services {

// Which host ServerManager creates.
enum class ServerMode : int32_t { RemoteServer = 0, LocalServer = 1 };
ENGINE_ENUM(ServerMode, RemoteServer, LocalServer)

}  // namespace services
