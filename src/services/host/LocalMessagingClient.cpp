#include "services/host/LocalMessagingClient.h"

#include "core/Format.h"
#include "engine/system/Log.h"

namespace services {

void LocalMessagingClient::Start() {
    engine::Log::Warning("The local messaging client does not start: no network in local mode");
}

void LocalMessagingClient::Connect(const NetworkEndPoint& endPoint) {
    engine::Log::Warning(core::Format("The local messaging client does not connect to {0}:{1}",
                                      endPoint.address, endPoint.port));
}

}  // namespace services
