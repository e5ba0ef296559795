#pragma once

#include <cstdint>
#include <memory>

#include "services/server/IDocumentStorage.h"

namespace services {

// A storage that keeps the documents in memory only: Load creates a new player's documents
// from the new-user table (or takes the ones handed to it with Preset), and every mark is
// counted so tests can check what was marked. Nothing is ever written to disk; the server
// falls back to it (with an error) until the game installs its save storage.
class MemoryDocumentStorage final : public IDocumentStorage {
public:
    // The documents Load hands out instead of new ones (any may be null: that one is
    // created new).
    void Preset(std::shared_ptr<data::Player> player, std::shared_ptr<data::Inventory> inventory,
                std::shared_ptr<data::State> state);

    // Creates from "Local/NewUserData" the documents not preset; without the table, empty
    // documents. True when any document was created.
    bool Load() override;

    std::shared_ptr<data::Player> FindPlayer() const override { return player_; }
    std::shared_ptr<data::Inventory> FindInventory() const override { return inventory_; }
    std::shared_ptr<data::State> FindState() const override { return state_; }

    void Update(const data::Player& player) override;
    void Update(const data::Inventory& inventory) override;
    void Update(const data::State& state) override;
    void Update(const data::Version& version) override;
    void Shutdown() override { shutDown_ = true; }

    // How many times each document was marked, and how many marks came after Shutdown.
    struct Marks {
        int32_t player = 0;
        int32_t inventory = 0;
        int32_t state = 0;
        int32_t version = 0;
        int32_t afterShutdown = 0;
    };
    const Marks& MarkCounts() const { return marks_; }
    void ClearMarks() { marks_ = {}; }
    int32_t LoadCount() const { return loads_; }
    bool IsShutDown() const { return shutDown_; }

private:
    void NoteMark(int32_t& counter);

    std::shared_ptr<data::Player> player_;
    std::shared_ptr<data::Inventory> inventory_;
    std::shared_ptr<data::State> state_;
    Marks marks_;
    int32_t loads_ = 0;
    bool shutDown_ = false;
};

}  // namespace services
