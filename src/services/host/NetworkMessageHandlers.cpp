#include "services/host/NetworkMessageHandlers.h"

#include <utility>

#include "core/TarnelLogger.h"

namespace services {

namespace {

const core::ILogger& Logger() {
    return core::LoggerFor<NetworkMessageHandlers>();
}

}  // namespace

void NetworkMessageHandlers::RegisterHandler(uint16_t msgType, Handler handler,
                                             const std::string& name) {
    if (!handler) {
        Logger().Error("Handler is null");
        return;
    }
    if (handlers_.ContainsKey(msgType)) {
        Logger().Warn("Replace replace {0}", msgType);
        handlers_.Remove(msgType);
    }
    Logger().Trace("RegisterHandler msgType: {0} handler {1}", msgType, name);
    handlers_.Add(msgType, std::move(handler));
}

void NetworkMessageHandlers::UnregisterHandler(uint16_t msgType) {
    if (handlers_.Remove(msgType)) {
        Logger().Trace("UnregisterHandler msgType: {0}", msgType);
    } else {
        Logger().Warn("Unregistered msgType {0}", msgType);
    }
}

NetworkMessageHandlers::Handler NetworkMessageHandlers::GetHandler(uint16_t msgType) const {
    const Handler* found = handlers_.Find(msgType);
    return found ? *found : Handler();
}

void NetworkMessageHandlers::AddHandlers(const NetworkMessageHandlers& other) {
    for (const auto& [msgType, handler] : other.handlers_)
        handlers_.Add(msgType, handler);
}

}  // namespace services
