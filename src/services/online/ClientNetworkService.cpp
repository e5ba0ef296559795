/*
 * Builds the shared facade on first use and fills its handler table from the message list, one
 * reader per entry. A reader decodes its message into the argument tuple of the matching event,
 * then raises that event with the tuple unpacked, so adding a message takes a list entry, an id
 * and an event but no new reader.
 */
#include "services/online/ClientNetworkService.h"

#include <tuple>

#include "services/online/ClientNetworkServiceMessages.h"

namespace services {

namespace {

std::unique_ptr<ClientNetworkService>& Holder() {
    static std::unique_ptr<ClientNetworkService> instance;
    return instance;
}

}  // namespace

ClientNetworkService& ClientNetworkService::Instance() {
    auto& instance = Holder();
    if (!instance)
        instance.reset(new ClientNetworkService());
    return *instance;
}

void ClientNetworkService::ResetForTests() {
    Holder().reset();
}

ClientNetworkService::ClientNetworkService() {
    RegisterHandlers();
}

template <class Layout, class... Args>
void ClientNetworkService::FileReader(const core::Event<Args...>& event, const char* name) {
    // The reader holds the event by reference, so it must not run once ResetForTests has destroyed
    // the facade.
    handlers_.RegisterHandler(
        Layout::id,
        [&event](const PushBuffer& message) {
            typename Layout::Arguments args = Layout::Read(*message);
            std::apply([&event](const auto&... values) { event.Raise(values...); }, args);
        },
        name);
}

void ClientNetworkService::RegisterHandlers() {
#define TRAINARENA_FILE_READER(Name) \
    FileReader<net::client_network_service::Name>(Name##Event, #Name);
    TRAINARENA_CLIENT_NETWORK_SERVICE_MESSAGES(TRAINARENA_FILE_READER)
#undef TRAINARENA_FILE_READER
}

}  // namespace services
