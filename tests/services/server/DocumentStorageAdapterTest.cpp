/*
 * Checks that AdaptSingletonStorage makes an IDocumentStorage out of a class reached through a
 * static Instance. JournalStorage plays that class and notes its loading, updating and closing
 * calls, so a single comparison at the end proves both the calls and their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/server/DocumentStorageAdapter.h"

namespace {

// A storage with the save storage's operations, journaling the calls.
class JournalStorage {
public:
    static JournalStorage& Instance() {
        static JournalStorage storage;
        return storage;
    }
    bool Load() {
        calls.push_back("Load");
        // A fresh object, so that FindPlayer through the adapter can be compared by pointer.
        player = std::make_shared<data::Player>();
        return true;
    }
    std::shared_ptr<data::Player> FindPlayer() const { return player; }
    std::shared_ptr<data::Inventory> FindInventory() const { return nullptr; }
    std::shared_ptr<data::State> FindState() const { return nullptr; }
    // One overload per document type, each with its own word, which shows that the adapter kept
    // the types apart.
    void Update(const data::Player&) { calls.push_back("Player"); }
    void Update(const data::Inventory&) { calls.push_back("Inventory"); }
    void Update(const data::State&) { calls.push_back("State"); }
    void Update(const data::Version&) { calls.push_back("Version"); }
    void Shutdown() { calls.push_back("Shutdown"); }

    std::vector<std::string> calls;
    std::shared_ptr<data::Player> player;
};

TEST(DocumentStorageAdapterTest, TheSingletonAdapterForwardsEveryOperation) {
    // The first call gives a factory, the second runs it.
    std::shared_ptr<services::IDocumentStorage> storage =
        services::AdaptSingletonStorage<JournalStorage>()();
    JournalStorage& target = JournalStorage::Instance();
    // The instance lives as long as the process, so calls noted by an earlier run of this test
    // would still be there.
    target.calls.clear();

    EXPECT_TRUE(storage->Load());
    EXPECT_EQ(storage->FindPlayer(), target.player);
    storage->Update(*target.player);
    storage->Update(data::Inventory());
    storage->Update(data::State());
    storage->Update(data::Version());
    storage->Shutdown();

    EXPECT_EQ(target.calls, (std::vector<std::string>{"Load", "Player", "Inventory", "State",
                                                      "Version", "Shutdown"}));
}

}  // namespace
