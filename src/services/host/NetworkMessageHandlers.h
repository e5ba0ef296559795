#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Delegate.h"
#include "core/Dictionary.h"
#include "core/TypeName.h"
#include "data/net/NetBuffer.h"

namespace services {

// The handlers of incoming network messages by their 16-bit message id.
class NetworkMessageHandlers {
public:
    using Handler = core::Delegate<void(const std::shared_ptr<data::NetBuffer>&)>;

    // An empty handler logs the error "Handler is null" and adds nothing; a second handler
    // for an id replaces the first after the warning "Replace replace {0}". `name` names the
    // handler in the trace line.
    void RegisterHandler(uint16_t msgType, Handler handler, const std::string& name = "");
    void UnregisterHandler(uint16_t msgType);
    // The handler of the id, or an empty one.
    Handler GetHandler(uint16_t msgType) const;
    void ClearHandler() { handlers_.Clear(); }
    // Adds every entry of the other table; an id present in both throws
    // std::invalid_argument (two tables claiming one message is a programming error).
    void AddHandlers(const NetworkMessageHandlers& other);

    int32_t Count() const { return handlers_.Count(); }

private:
    core::Dictionary<uint16_t, Handler> handlers_;
};

}  // namespace services

CORE_TYPE_NAME(services::NetworkMessageHandlers, "Vorrel.NetworkMessageHandlers");
