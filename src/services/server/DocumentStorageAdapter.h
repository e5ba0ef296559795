#pragma once

#include <functional>
#include <memory>

#include "services/server/IDocumentStorage.h"

namespace services {

// Lets any storage with the save storage's operations (Load, FindPlayer, FindInventory,
// FindState, the four Update overloads, Shutdown) serve the server. The storage must
// outlive the adapter.
template <class Storage>
class DocumentStorageAdapter final : public IDocumentStorage {
public:
    explicit DocumentStorageAdapter(Storage& storage) : storage_(storage) {}

    bool Load() override { return storage_.Load(); }
    std::shared_ptr<data::Player> FindPlayer() const override { return storage_.FindPlayer(); }
    std::shared_ptr<data::Inventory> FindInventory() const override {
        return storage_.FindInventory();
    }
    std::shared_ptr<data::State> FindState() const override { return storage_.FindState(); }
    void Update(const data::Player& player) override { storage_.Update(player); }
    void Update(const data::Inventory& inventory) override { storage_.Update(inventory); }
    void Update(const data::State& state) override { storage_.Update(state); }
    void Update(const data::Version& version) override { storage_.Update(version); }
    void Shutdown() override { storage_.Shutdown(); }

private:
    Storage& storage_;
};

// A provider for LocalServerService::SetStorageProvider that adapts a singleton storage
// (one with a static Instance()), e.g. AdaptSingletonStorage<DatabaseService>().
template <class Storage>
std::function<std::shared_ptr<IDocumentStorage>()> AdaptSingletonStorage() {
    return [] { return std::make_shared<DocumentStorageAdapter<Storage>>(Storage::Instance()); };
}

}  // namespace services
