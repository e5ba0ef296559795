// Saving through the storage: the worker's passes, the backup rotation, the counters, the
// coalescing of marks, shutdown and write failures.

#include "services/save/DatabaseService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "DatabaseTestSupport.h"
#include "services/save/SaveFileError.h"
#include "services/save/SaveFileWriter.h"

namespace {

using services::DatabaseService;
using services::Metadata;
using services::SaveHelper;

// Gives this suite its own name. The set-up, the scene, the two test tables and the helpers come
// from the shared fixture, which resets the services before and after each test.
class DatabaseServiceThreadTest : public savetest::DatabaseFixture {};

// The counters and the marks belong to the save pass and its locks: outside code reads them
// through the accessors only.
template <class T>
concept ExposesSaveState = requires(T& t) {
    // Access to a private member inside a requires-expression of a template counts as an
    // unsatisfied requirement, not as a compile error. The checks are joined with "or", so one
    // readable field is enough to make the concept true.
    t.metadataDoc;
}
|| requires(T& t) {
    t.savePlayer;
}
|| requires(T& t) {
    t.saveInventory;
}
|| requires(T& t) {
    t.saveState;
}
|| requires(T& t) {
    t.saveVersion;
};
// Compilation stops here if one of the five fields becomes public. The names above have to follow
// the class, because a name that does not exist also leaves the requirement unsatisfied.
static_assert(!ExposesSaveState<DatabaseService>);

TEST_F(DatabaseServiceThreadTest, FirstStartWritesAllFiveFilesAndNoBackups) {
    bool created = false;
    DatabaseService& database = Start(&created);
    EXPECT_TRUE(created);
    WaitSaved(database);

    for (const std::string& name : savetest::SaveFileNames) {
        EXPECT_TRUE(std::filesystem::exists(FilePath(name))) << name;
        // A backup is the previous file moved aside, and a first save has no previous file.
        EXPECT_FALSE(std::filesystem::exists(BackupPath(name))) << name;
    }
    // The counters stand in the order player, inventory, state, version. Each is 1 after the first
    // write of its document.
    EXPECT_EQ(ReadMetadata(FilePath("Metadata.json")), (Metadata{1, 1, 1, 1}));
    // The new-user documents, completed by InitData, are what was written.
    EXPECT_EQ(database.FindPlayer()->Gold(), 100);
    EXPECT_NE(database.FindPlayer()->RegistDate(), core::DateTime());
    // The two items are the "hourly" and "video" entries of freeGoldRewards in the fixture's test
    // table.
    EXPECT_EQ(database.FindState()->FreeGlodRewardItems()->Count(), 2);
    const auto files = ReadAll();
    const auto live = LiveJson(database);
    // Stops before the fifth file: LiveJson leaves the metadata slot empty, so it would not match
    // the text read from Metadata.json.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(files[i], live[i]) << savetest::SaveFileNames[i];
}

TEST_F(DatabaseServiceThreadTest, EachWriteRotatesTheBackupAndCountsInMetadata) {
    DatabaseService& database = Start();
    WaitSaved(database);
    // Starts at 2 because the save awaited above was write 1. The loop variable is then also the
    // player counter expected after each round.
    for (int write = 2; write <= 3; ++write) {
        SCOPED_TRACE(write);
        // Both files are read before the mark, while no pass is pending, so they hold exactly what
        // the next write has to turn into the backups.
        const auto previous = savetest::ReadBytes(FilePath("Player.json"));
        const auto previousMetadata = ReadMetadata(FilePath("Metadata.json"));
        database.FindPlayer()->SetGold(1000 * write);
        database.Update(*database.FindPlayer());
        WaitSaved(database);

        EXPECT_EQ(savetest::ReadBytes(BackupPath("Player.json")), previous);
        // For write = 2 the counters go from {1, 1, 1, 1} to {2, 1, 1, 1}, and the metadata backup
        // keeps {1, 1, 1, 1}. Only the document that was marked is counted.
        EXPECT_EQ(ReadMetadata(FilePath("Metadata.json")), (Metadata{write, 1, 1, 1}));
        EXPECT_EQ(ReadMetadata(BackupPath("Metadata.json")), previousMetadata);
        EXPECT_EQ(ReadJson(FilePath("Player.json")),
                  SaveHelper::ToJsonText(*database.FindPlayer()));
    }
    // Documents that were not marked are not written again.
    EXPECT_FALSE(std::filesystem::exists(BackupPath("Inventory.json")));
    EXPECT_FALSE(std::filesystem::exists(BackupPath("State.json")));
}

TEST_F(DatabaseServiceThreadTest, TenMarksWhileTheWorkerSleepsGiveOneWrite) {
    DatabaseService& database = Start();
    WaitSaved(database);
    // The writer runs on the worker's thread, hence the atomic. It shares ownership of the counter
    // because the storage is reset in TearDown, when the locals of this test body are already
    // gone.
    auto writes = std::make_shared<std::atomic<int>>(0);
    const std::string playerPath = database.PlayerDocPath;
    database.Store().SetWriter(
        [writes, playerPath](const std::string& path, std::span<const services::ByteView> parts) {
            // Counts writes of the player file alone. The metadata file passes through the same
            // writer in the same pass and must not disturb the count.
            if (path == playerPath)
                ++*writes;
            services::WriteFileReplacing(path, parts);
        });

    // Without the hold the worker could start a pass between two marks, and the number of writes
    // would depend on timing.
    ASSERT_TRUE(database.Worker().HoldForTests());
    for (int i = 1; i <= 10; ++i) {
        database.FindPlayer()->SetGold(i);
        database.Update(*database.FindPlayer());
    }
    database.Worker().ReleaseForTests();
    WaitSaved(database);

    EXPECT_EQ(writes->load(), 1);
    // The first save made the counter 1 and the ten marks together add one. If each mark counted,
    // it would be 11.
    EXPECT_EQ(ReadMetadata(FilePath("Metadata.json")).playerDocVersion, 2);
    // The latest text wins.
    EXPECT_EQ(ReadJson(FilePath("Player.json")), SaveHelper::ToJsonText(*database.FindPlayer()));
}

TEST_F(DatabaseServiceThreadTest, TheSameJsonGivesByteIdenticalFiles) {
    DatabaseService& database = Start();
    WaitSaved(database);
    const auto first = savetest::ReadBytes(FilePath("State.json"));
    // Marks the document without changing it. The mark alone causes the write, so the text is the
    // same and a difference in the bytes could come only from the encoding.
    database.Update(*database.FindState());
    WaitSaved(database);
    EXPECT_EQ(savetest::ReadBytes(FilePath("State.json")), first);
    // The backup now exists, which shows that the file really was written a second time, and it
    // holds the same bytes as the new file.
    EXPECT_EQ(savetest::ReadBytes(BackupPath("State.json")), first);
}

TEST_F(DatabaseServiceThreadTest, AMarkJustBeforeShutdownIsWrittenAndLaterMarksAreNot) {
    DatabaseService& database = Start();
    WaitSaved(database);
    // Keeps the mark pending until Shutdown is called, so it is the shutdown that has to get it
    // written and not an ordinary pass that came first.
    ASSERT_TRUE(database.Worker().HoldForTests());
    database.FindPlayer()->SetGold(777);
    database.Update(*database.FindPlayer());
    database.Shutdown();
    // Read without waiting: Shutdown must not return before the last pass is on disk.
    const auto written = ReadJson(FilePath("Player.json"));
    EXPECT_EQ(written, SaveHelper::ToJsonText(*database.FindPlayer()));

    database.FindPlayer()->SetGold(888);
    database.Update(*database.FindPlayer());
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "after the save storage shut down"));
    // Tearing the storage down is the last chance for the late mark to reach the disk. The file
    // must still hold the text with 777, not 888.
    DatabaseService::ResetForTests();
    EXPECT_EQ(ReadJson(FilePath("Player.json")), written);
}

TEST_F(DatabaseServiceThreadTest, AFailedWriteIsLoggedKeepsTheFilesAndIsRetried) {
    DatabaseService& database = Start();
    WaitSaved(database);
    const auto savedPlayer = savetest::ReadBytes(FilePath("Player.json"));
    const std::string playerPath = database.PlayerDocPath;
    // Fails for the player file and writes the others normally, so one pass contains both a
    // failure and successes.
    database.Store().SetWriter(
        [playerPath](const std::string& path, std::span<const services::ByteView> parts) {
            if (path == playerPath)
                throw services::SaveFileError("disk full writing " + path);
            services::WriteFileReplacing(path, parts);
        });

    ASSERT_TRUE(database.Worker().HoldForTests());
    database.FindPlayer()->SetGold(999);
    database.FindState()->SetUnlockedLevelChapters(5);
    database.Update(*database.FindPlayer());
    database.Update(*database.FindState());
    // The number is read while the worker is held, so no pass can slip in between. The next one
    // completed is then the pass that carries both marks.
    const auto passes = database.PassesForTests();
    database.Worker().ReleaseForTests();
    // Waits for a finished pass and not for a saved storage, since the player document is still
    // marked after this one.
    ASSERT_TRUE(database.WaitForPassesForTests(passes + 1));

    EXPECT_TRUE(log_.Contains(engine::LogType::Exception, "disk full writing"));
    EXPECT_EQ(savetest::ReadBytes(FilePath("Player.json")), savedPlayer);
    // The first save left no backup, so this one was made by the failing pass: the old file is
    // copied aside before the new text is written, and the failure leaves both in place.
    EXPECT_EQ(savetest::ReadBytes(BackupPath("Player.json")), savedPlayer);
    // The other document of the pass and the counters were still written.
    EXPECT_EQ(ReadJson(FilePath("State.json")), SaveHelper::ToJsonText(*database.FindState()));
    // State went from 1 to 2. The player counter stays at 1 because a failed write is not counted.
    EXPECT_EQ(ReadMetadata(FilePath("Metadata.json")), (Metadata{1, 1, 2, 1}));
    EXPECT_TRUE(database.PlayerMarked());

    // Once the disk takes writes again, the next pass writes the document that failed.
    database.Store().SetWriter(services::WriteFileReplacing);
    // Marks the inventory only. The player document has to be written because its mark survived
    // the failure, without a new Update.
    database.Update(*database.FindInventory());
    WaitSaved(database);
    EXPECT_EQ(ReadJson(FilePath("Player.json")), SaveHelper::ToJsonText(*database.FindPlayer()));
    // Player and inventory each gained one in this pass, while state keeps the 2 it reached in the
    // failing pass.
    EXPECT_EQ(ReadMetadata(FilePath("Metadata.json")), (Metadata{2, 2, 2, 1}));
}

// A disk that keeps failing does not fill the log: one line for the failures of a minute,
// and one line when saving works again.
TEST_F(DatabaseServiceThreadTest, RepeatedFailedWritesAreLoggedOnceUntilSavingWorksAgain) {
    DatabaseService& database = Start();
    WaitSaved(database);
    database.Store().SetWriter([](const std::string& path, std::span<const services::ByteView>) {
        throw services::SaveFileError("disk full writing " + path);
    });
    // Three passes with three marked documents each give 9 failed writes. The first is logged and
    // the other 8 are only counted, which are the numbers in the message expected below.
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_TRUE(database.Worker().HoldForTests());
        database.Update(*database.FindPlayer());
        database.Update(*database.FindInventory());
        database.Update(*database.FindState());
        const auto passes = database.PassesForTests();
        database.Worker().ReleaseForTests();
        ASSERT_TRUE(database.WaitForPassesForTests(passes + 1));
    }
    EXPECT_EQ(log_.Count(engine::LogType::Exception), 1u) << LogText();

    database.Store().SetWriter(services::WriteFileReplacing);
    database.Update(*database.FindPlayer());
    WaitSaved(database);
    EXPECT_TRUE(log_.Contains(engine::LogType::Info,
                              "Saving works again after 9 failed writes (8 not logged)"))
        << LogText();
    EXPECT_EQ(ReadJson(FilePath("State.json")), SaveHelper::ToJsonText(*database.FindState()));
}

TEST_F(DatabaseServiceThreadTest, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
    DatabaseService& database = Start();
    // The bytes FF and FE cannot occur in UTF-8 text, so the JSON writer has to replace them
    // instead of failing the save.
    database.FindPlayer()->SetUsername(std::string("Ada\xff\xfe"));
    database.Update(*database.FindPlayer());
    WaitSaved(database);
    const auto text = ReadJson(FilePath("Player.json"));
    ASSERT_TRUE(text);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character.
    EXPECT_NE(text->find("Ada\xef\xbf\xbd"), std::string::npos);
    // A new storage reads the file back, which shows that the replaced text also loads.
    DatabaseService& reloaded = Restart();
    EXPECT_EQ(reloaded.FindPlayer()->Username().Value().substr(0, 3), "Ada");
}

// Without a usable cipher nothing can be read or written: every start begins with new
// documents, and the files already on disk are left exactly as they were.
TEST_F(DatabaseServiceThreadTest, WithoutAUsableEncryptionServiceTheFilesAreLeftAlone) {
    // Leaves generation 2 in the files and shuts the storage down, so nothing writes to them while
    // their bytes are recorded.
    SaveTwoGenerations();
    std::vector<std::vector<std::uint8_t>> before;
    for (const std::string& name : savetest::SaveFileNames)
        before.push_back(savetest::ReadBytes(FilePath(name)));

    const struct {
        const char* what;
        bool inScene;
        const char* logged;
    } cases[] = {{"no service in the scene", false, "Can not find EncryptionService instance"},
                 {"a key size AES cannot take", true, "EncryptionService has no usable key"}};
    // AES takes keys of 16, 24 or 32 bytes, so the size 20 loaded by the second case is refused.
    // The first case has no service at all, and both must end the same way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.inScene)
            LoadStartScene(20, 16);
        else
            LoadEmptyScene();
        bool created = false;
        DatabaseService& database = Start(&created);
        EXPECT_TRUE(created);
        EXPECT_TRUE(log_.Contains(engine::LogType::Error, c.logged));
        // 100 is the new-user value. The saved generation 2 holds 200, so this shows that the old
        // file was not loaded.
        EXPECT_EQ(database.FindPlayer()->Gold(), 100);
        // The mark gives the final pass of the reset something to write, and that attempt must
        // leave the files untouched.
        database.Update(*database.FindPlayer());
        DatabaseService::ResetForTests();

        for (std::size_t i = 0; i < savetest::SaveFileNames.size(); ++i) {
            const std::string& name = savetest::SaveFileNames[i];
            EXPECT_EQ(savetest::ReadBytes(FilePath(name)), before[i]) << name;
            // Files that cannot be read for want of a cipher must not be set aside as damaged
            // ones.
            EXPECT_FALSE(std::filesystem::exists(FilePath(name + ".bad"))) << name;
        }
    }
}

}  // namespace
