#pragma once

#include <memory>

#include "data/document/Inventory.h"
#include "data/document/Player.h"
#include "data/document/State.h"
#include "data/document/Version.h"

namespace services {

// What the in-process server needs of the save storage: load (or create) the player's
// documents, hand out the live ones, mark one for saving, and stop at quit. The game's
// storage (DatabaseService) is reached through DocumentStorageAdapter; tests use
// MemoryDocumentStorage.
class IDocumentStorage {
public:
    virtual ~IDocumentStorage() = default;

    // Loads the save, or creates new documents when it is missing or unreadable. True when
    // new documents were created (the server does not look at it).
    virtual bool Load() = 0;

    // The live documents, shared with the storage; nullptr before Load.
    virtual std::shared_ptr<data::Player> FindPlayer() const = 0;
    virtual std::shared_ptr<data::Inventory> FindInventory() const = 0;
    virtual std::shared_ptr<data::State> FindState() const = 0;

    // Marks that document for saving; the storage writes it later.
    virtual void Update(const data::Player& player) = 0;
    virtual void Update(const data::Inventory& inventory) = 0;
    virtual void Update(const data::State& state) = 0;
    virtual void Update(const data::Version& version) = 0;

    // Writes what is still marked, then stops.
    virtual void Shutdown() = 0;
};

}  // namespace services
