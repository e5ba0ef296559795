/*
 * Serves the three documents from shared pointers and counts marks instead of writing. Preset
 * fills slots, Load fills those still empty, and the finders then hand out the same objects. A
 * Preset after Load replaces all three, nulls included, so another Load is needed to fill the
 * gaps.
 */
#include "services/server/MemoryDocumentStorage.h"

#include <exception>
#include <utility>

#include "core/TarnelLogger.h"
#include "data/document/NewUserData.h"

namespace services {

void MemoryDocumentStorage::Preset(std::shared_ptr<data::Player> player,
                                   std::shared_ptr<data::Inventory> inventory,
                                   std::shared_ptr<data::State> state) {
    player_ = std::move(player);
    inventory_ = std::move(inventory);
    state_ = std::move(state);
}

bool MemoryDocumentStorage::Load() {
    // Counts calls, including those that create nothing.
    ++loads_;
    if (player_ && inventory_ && state_)
        return false;
    std::shared_ptr<data::NewUserData> newUser;
    try {
        newUser = data::NewUserData::Load();
        if (newUser)
            newUser->InitData();
    } catch (const std::exception& e) {
        core::LoggerFor<MemoryDocumentStorage>().Error("New user data unusable: {0}", e.what());
        // InitData may have thrown halfway; dropping the record makes each gap below fall back to
        // an empty document.
        newUser.reset();
    }
    // Each slot is decided alone: with only a player preset, that player stays, the other two are
    // created and Load returns true.
    if (!player_)
        player_ = newUser && newUser->player ? newUser->player : std::make_shared<data::Player>();
    if (!inventory_)
        inventory_ = newUser && newUser->inventory ? newUser->inventory
                                                   : std::make_shared<data::Inventory>();
    if (!state_)
        state_ = newUser && newUser->state ? newUser->state : std::make_shared<data::State>();
    return true;
}

void MemoryDocumentStorage::NoteMark(int32_t& counter) {
    ++counter;
    // Counted on top of the document's own counter, not instead of it.
    if (shutDown_)
        ++marks_.afterShutdown;
}

void MemoryDocumentStorage::Update(const data::Player&) {
    NoteMark(marks_.player);
}

void MemoryDocumentStorage::Update(const data::Inventory&) {
    NoteMark(marks_.inventory);
}

void MemoryDocumentStorage::Update(const data::State&) {
    NoteMark(marks_.state);
}

void MemoryDocumentStorage::Update(const data::Version&) {
    NoteMark(marks_.version);
}

}  // namespace services
