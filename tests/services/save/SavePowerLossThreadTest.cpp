// The save storage over a disk that loses power at every point of a save pass: whatever
// survives, each document comes back from its file or its backup, none is reset while a
// good copy exists, and no write counter goes back. A pass that finished is durable.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "DatabaseTestSupport.h"
#include "PowerLossFileSystem.h"

namespace {

using savetest::PowerLossFileSystem;
using services::DatabaseService;
using services::Metadata;
using Cut = PowerLossFileSystem::Cut;

struct Case {
    const char* name;
    bool damagedPlayerFile;
    Cut cut;
};

void PrintTo(const Case& value, std::ostream* out) {
    *out << value.name;
}

class SavePowerLossThreadTest : public savetest::DatabaseFixture,
                                public ::testing::WithParamInterface<Case> {
protected:
    void TearDown() override {
        DatabaseService::UseFileSystemForTests(nullptr);
        DatabaseFixture::TearDown();
    }

    DatabaseService& StartOn(const std::shared_ptr<PowerLossFileSystem>& disk) {
        DatabaseService::ResetForTests();
        DatabaseService::UseFileSystemForTests(disk);
        return Start();
    }

    // Files at generation 2 and backups at generation 1, all durable; with the player's
    // file damaged, so that it loads from its backup and is not trusted.
    std::shared_ptr<PowerLossFileSystem> StartingDisk(bool damagedPlayerFile) {
        const auto disk = std::make_shared<PowerLossFileSystem>();
        DatabaseService& database = StartOn(disk);
        WaitSaved(database);
        WriteGeneration(database, 1);
        WriteGeneration(database, 2);
        DatabaseService::ResetForTests();
        const auto durable = disk->Durable();
        if (damagedPlayerFile) {
            const std::string path = FilePath("Player.json").string();
            std::vector<std::uint8_t> bytes = durable->Contents(path).value();
            bytes[bytes.size() / 2] ^= 0x5A;
            durable->Overwrite(path, std::move(bytes));
        }
        return durable;
    }

    // Marks all four documents at generation `g` and waits for the pass, which may fail.
    static void WritePass(DatabaseService& database, int g) {
        const std::uint64_t passes = database.PassesForTests();
        MarkGeneration(database, g);
        ASSERT_TRUE(database.WaitForPassesForTests(passes + 1));
    }

    struct Outcome {
        std::vector<std::string> before;  // the documents as loaded before the pass
        std::vector<std::string> after;   // as written by the pass
        Metadata counters;                // the write counters before the pass
        Metadata written;                 // and after it
        bool cut = false;
    };

    // Starts on a copy of `disk`, cuts the power after `calls` changing calls of one pass
    // (never, when negative) and gives what the pass meant to write; `disk` is left as the
    // power left it.
    Outcome PassWithCut(const std::shared_ptr<PowerLossFileSystem>& disk, int calls) {
        Outcome outcome;
        DatabaseService& database = StartOn(disk);
        WaitSaved(database);
        outcome.before = LiveJson(database);
        outcome.counters = database.MetadataSnapshot();
        if (calls >= 0)
            disk->CutAfter(calls);
        WritePass(database, 3);
        outcome.after = LiveJson(database);
        outcome.written = database.MetadataSnapshot();
        DatabaseService::ResetForTests();
        outcome.cut = disk->PowerIsCut();
        return outcome;
    }

    // The storage loaded from what survived: each document as before the pass or as the
    // pass wrote it, the counters never behind.
    void ExpectLoadsWithoutLoss(const std::shared_ptr<PowerLossFileSystem>& survivor,
                                const Outcome& outcome, const std::string& where) {
        SCOPED_TRACE(where);
        DatabaseService& database = StartOn(survivor);
        const std::vector<std::string> loaded = LiveJson(database);
        for (std::size_t i = 0; i + 1 < loaded.size(); ++i) {
            SCOPED_TRACE(savetest::SaveFileNames[i]);
            EXPECT_TRUE(loaded[i] == outcome.before[i] || loaded[i] == outcome.after[i])
                << loaded[i] << "\n"
                << LogText();
            if (!outcome.cut) {
                EXPECT_EQ(loaded[i], outcome.after[i]) << "a finished pass was lost";
            }
        }
        const Metadata counters = database.MetadataSnapshot();
        EXPECT_GE(counters.playerDocVersion, outcome.counters.playerDocVersion);
        EXPECT_GE(counters.inventoryDocVersion, outcome.counters.inventoryDocVersion);
        EXPECT_GE(counters.stateDocVersion, outcome.counters.stateDocVersion);
        EXPECT_GE(counters.versionDocVersion, outcome.counters.versionDocVersion);
        if (!outcome.cut) {
            EXPECT_EQ(counters, outcome.written) << "a finished pass lost its counters";
        }
        DatabaseService::ResetForTests();
    }
};

TEST_P(SavePowerLossThreadTest, EveryCutPointLeavesEachDocumentFromItsFileOrBackup) {
    const auto starting = StartingDisk(GetParam().damagedPlayerFile);
    // How many changing calls a whole pass makes from this folder.
    const auto measured = starting->Durable();
    const int startCalls = [&] {
        DatabaseService& database = StartOn(measured);
        WaitSaved(database);
        const int calls = measured->ChangingCalls();
        DatabaseService::ResetForTests();
        return calls;
    }();
    const Outcome whole = PassWithCut(measured, -1);
    const int passCalls = measured->ChangingCalls() - startCalls;
    ASSERT_GT(passCalls, 10);
    ExpectLoadsWithoutLoss(measured->AfterCut(GetParam().cut), whole, "no cut");

    for (int k = 0; k <= passCalls; ++k) {
        const auto disk = starting->Durable();
        const Outcome outcome = PassWithCut(disk, k);
        ASSERT_EQ(outcome.cut, k < passCalls) << "cut after " << k;
        ExpectLoadsWithoutLoss(
            disk->AfterCut(GetParam().cut), outcome,
            "cut after " + std::to_string(k) + " of " + std::to_string(passCalls) + " calls");
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(FoldersAndCuts, SavePowerLossThreadTest,
                         ::testing::Values(Case{"TrustedFlushedOnly", false, Cut::FlushedOnly},
                                           Case{"TrustedTorn", false, Cut::TornLastWrite},
                                           Case{"UntrustedFlushedOnly", true, Cut::FlushedOnly},
                                           Case{"UntrustedTorn", true, Cut::TornLastWrite}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
