#include "services/client/ClientService.h"

#include <atomic>
#include <mutex>

namespace services {

namespace {

// The facade is made on first use; tests replace it. Readers take the published pointer
// without a lock; making and replacing it happen under the lock.
std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<ClientService>& InstanceHolder() {
    static std::unique_ptr<ClientService> holder;
    return holder;
}

std::atomic<ClientService*>& PublishedInstance() {
    static std::atomic<ClientService*> instance{nullptr};
    return instance;
}

}  // namespace

ClientService& ClientService::Instance() {
    if (ClientService* instance = PublishedInstance().load(std::memory_order_acquire))
        return *instance;
    std::lock_guard lock(InstanceMutex());
    auto& holder = InstanceHolder();
    if (!holder) {
        holder.reset(new ClientService());
        PublishedInstance().store(holder.get(), std::memory_order_release);
    }
    return *holder;
}

void ClientService::ResetForTests() {
    std::lock_guard lock(InstanceMutex());
    auto& holder = InstanceHolder();
    holder.reset(new ClientService());
    PublishedInstance().store(holder.get(), std::memory_order_release);
}

void ClientService::RaisePush(const ClientEvent<const PushBuffer&>& event,
                              const PushBuffer& buffer) {
    // The list as it stands now, as Raise takes it; a reader copies the push's few bytes
    // with its read position.
    for (const auto& handler : event.event_.Handlers()) {
        if (!handler.Alive())
            continue;
        const PushBuffer reader = buffer ? std::make_shared<data::NetBuffer>(*buffer) : buffer;
        handler(reader);
    }
}

}  // namespace services
