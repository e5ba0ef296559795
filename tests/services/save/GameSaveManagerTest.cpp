#include "services/save/GameSaveManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/system/LogCapture.h"

namespace {

// One step of a chain that writes what is asked of it into a shared journal.
class JournalSave : public services::IGameSave {
public:
    // The journal is held by reference, so it has to outlive the steps. The tests declare it
    // before the manager that owns them.
    JournalSave(std::string version, std::vector<std::string>& journal, bool canUpdate = true)
        : version_(std::move(version)), journal_(journal), canUpdate_(canUpdate) {}

    std::string VersionString() const override { return version_; }
    void Load() override { journal_.push_back("Load " + version_); }
    // The entry is written before the answer is given, so a refused upgrade also shows in the
    // journal.
    bool Update(IGameSave& previous) override {
        journal_.push_back("Update " + version_ + " from " + previous.VersionString());
        return canUpdate_;
    }
    void Setup() override { journal_.push_back("Setup " + version_); }

private:
    std::string version_;
    std::vector<std::string>& journal_;
    bool canUpdate_;
};

TEST(GameSaveManagerTest, TheGamesEmptyChainNeverUpgrades) {
    services::GameSaveManager manager;
    EXPECT_FALSE(manager.UpdateSave("1.0.0"));
    EXPECT_FALSE(manager.UpdateSave(""));
}

TEST(GameSaveManagerTest, UpgradesThroughEveryLaterStepInOrder) {
    engine::LogCapture log;
    std::vector<std::string> journal;
    services::GameSaveManager manager;
    // "0.9" lies before the starting version and must leave no trace in the journal: the upgrade
    // begins by loading "1.0.0" itself.
    for (const char* version : {"0.9", "1.0.0", "1.0.1"})
        manager.versionList.push_back(std::make_shared<JournalSave>(version, journal));

    EXPECT_TRUE(manager.UpdateSave("1.0.0"));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Load 1.0.0", "Update 1.0.1 from 1.0.0", "Setup 1.0.1"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Update save files. from 1.0.0 to 1.0.1"));
    // "2.0" is not in the list, so there is no step to start from.
    EXPECT_FALSE(manager.UpdateSave("2.0"));
}

TEST(GameSaveManagerTest, StepThatCannotUpgradeStopsTheChain) {
    engine::LogCapture log;
    std::vector<std::string> journal;
    services::GameSaveManager manager;
    manager.versionList.push_back(std::make_shared<JournalSave>("1", journal));
    manager.versionList.push_back(std::make_shared<JournalSave>("2", journal, false));
    manager.versionList.push_back(std::make_shared<JournalSave>("3", journal));

    EXPECT_FALSE(manager.UpdateSave("1"));
    // Step 2 refuses, so it is not set up, and step 3 is never asked although it would accept.
    EXPECT_EQ(journal, (std::vector<std::string>{"Load 1", "Update 2 from 1"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Update save failed. from 1 to 2"));
}

}  // namespace
