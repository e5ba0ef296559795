// Loading through the storage: damaged, missing and older files, each document on its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "DatabaseTestSupport.h"
#include "engine/fields/Enum.h"
#include "services/save/DatabaseService.h"

namespace {

using services::DatabaseService;
using services::Metadata;

// The kinds fail at different points: a flipped byte or a halved file fails verification, an empty
// or very short one is rejected as corrupted before that, and a missing one is no error at all.
enum class Damage { FlippedLastByte, Truncated, Empty, ShorterThanHmac, Missing };
// Gives EnumToString the names used in the test names and messages; a new enumerator has to be
// added to both lists.
ENGINE_ENUM(Damage, FlippedLastByte, Truncated, Empty, ShorterThanHmac, Missing)

void Apply(Damage damage, const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes = savetest::ReadBytes(path);
    switch (damage) {
        case Damage::FlippedLastByte:
            savetest::FlipLastByte(path);
            return;
        case Damage::Truncated:
            bytes.resize(bytes.size() / 2);
            break;
        case Damage::Empty:
            bytes.clear();
            break;
        case Damage::ShorterThanHmac:
            // Too few bytes to hold even the check value, so the file counts as corrupted and not
            // as failing verification.
            bytes.resize(19);
            break;
        case Damage::Missing:
            std::filesystem::remove(path);
            return;
    }
    savetest::WriteBytes(path, bytes);
}

// What a damaged file logs when it is read.
const char* ExpectedError(Damage damage) {
    // Null means that no error line is expected, which is so for a missing file.
    switch (damage) {
        case Damage::FlippedLastByte:
        case Damage::Truncated:
            return "verification failed";
        case Damage::Empty:
        case Damage::ShorterThanHmac:
            return "corrupted";
        case Damage::Missing:
            break;
    }
    return nullptr;
}

class DatabaseLoadThreadTest : public savetest::DatabaseFixture {};

// The lines the load wrote about one document (they begin with its file name).
std::vector<engine::LogEntry> LinesAbout(const engine::LogCapture& log, const std::string& name) {
    // The space after the name keeps lines about "Player.json.bad" from matching "Player.json".
    // Error lines begin with "File" and are left out as well.
    std::vector<engine::LogEntry> lines;
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.message.starts_with(name + " "))
            lines.push_back(entry);
    return lines;
}

struct DamageCase {
    std::size_t file;  // index into SaveFileNames
    Damage damage;
};

// GoogleTest finds this by its name and uses it to show the parameter of a failed case in readable
// form.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << savetest::SaveFileNames[c.file] << " " << engine::EnumToString(c.damage);
}

// Takes the storage helpers from one base and the file and damage to apply from the other.
class DatabaseDamagedFileThreadTest : public savetest::DatabaseFixture,
                                      public ::testing::WithParamInterface<DamageCase> {};

// Generation 2 is in the files and generation 1 in the backups: the damaged file alone
// comes back one write older, from its backup; every other document loads from its file.
TEST_P(DatabaseDamagedFileThreadTest, LoadsThatFileFromItsBackupAndTheOthersFromTheirs) {
    const DamageCase c = GetParam();
    const std::string name = savetest::SaveFileNames[c.file];
    SaveTwoGenerations();
    Apply(c.damage, FilePath(name));

    log_.Clear();
    // Starts as true, so the check below passes only if Restart really writes false.
    bool created = true;
    DatabaseService& database = Restart(&created);
    EXPECT_FALSE(created);
    // One line per document: the damaged one restored from its backup, the others loaded.
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string& each = savetest::SaveFileNames[i];
        const auto lines = LinesAbout(log_, each);
        ASSERT_EQ(lines.size(), 1u) << each << "\n" << LogText();
        EXPECT_EQ(lines[0].message,
                  i == c.file
                      ? each + " could not be read; restored from its backup (one save older)"
                      : each + " loaded");
    }
    // Only the four documents are compared. When Metadata.json is the damaged file, no index here
    // equals c.file, so all four have to be of the second generation and only the counters come
    // back as 2 instead of 3.
    const auto live = LiveJson(database);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(live[i], i == c.file ? first_[i] : second_[i]) << savetest::SaveFileNames[i];
    // Each pass counted once per document: three passes, the backup one behind.
    EXPECT_EQ(database.MetadataSnapshot(),
              name == "Metadata.json" ? (Metadata{2, 2, 2, 2}) : (Metadata{3, 3, 3, 3}));
    if (const char* error = ExpectedError(c.damage))
        EXPECT_TRUE(
            log_.Contains(engine::LogType::Error, "File " + FilePath(name).string() + " " + error))
            << LogText();
    else
        EXPECT_EQ(log_.Count(engine::LogType::Error), 0u) << LogText();
    // A document restored from its backup is not marked as changed, so the load by itself causes
    // no new write.
    EXPECT_FALSE(database.PlayerMarked() || database.InventoryMarked() || database.StateMarked() ||
                 database.VersionMarked());
}

// Pairs every save file, Metadata.json included, with every kind of damage.
std::vector<DamageCase> AllDamageCases() {
    std::vector<DamageCase> cases;
    for (std::size_t file = 0; file < savetest::SaveFileNames.size(); ++file)
        for (Damage damage : {Damage::FlippedLastByte, Damage::Truncated, Damage::Empty,
                              Damage::ShorterThanHmac, Damage::Missing})
            cases.push_back({file, damage});
    return cases;
}

// The last argument names the cases. GoogleTest allows only letters, digits and underscores there,
// so the extension is cut off: "Player.json" with Truncated becomes "PlayerTruncated".
INSTANTIATE_TEST_SUITE_P(EveryFileAndDamage, DatabaseDamagedFileThreadTest,
                         ::testing::ValuesIn(AllDamageCases()),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             std::string file = savetest::SaveFileNames[info.param.file];
                             file = file.substr(0, file.find('.'));
                             return file + engine::EnumToString(info.param.damage);
                         });

// A document that neither its file nor its backup yields is replaced alone by its
// new-user form; only it is marked and written again.
TEST_F(DatabaseLoadThreadTest, ADocumentWithNoReadableCopyIsReplacedAlone) {
    // The four documents take their turn; the loss of Metadata.json has its own test below.
    for (std::size_t lost = 0; lost < 4; ++lost) {
        const std::string name = savetest::SaveFileNames[lost];
        SCOPED_TRACE(name);
        SaveTwoGenerations();
        // The raw bytes from before the damage, to show later that the other files were left
        // alone.
        std::vector<std::vector<std::uint8_t>> before;
        for (const std::string& each : savetest::SaveFileNames)
            before.push_back(savetest::ReadBytes(FilePath(each)));
        Apply(Damage::FlippedLastByte, FilePath(name));
        // With the file failing its check and no backup, neither copy can be read.
        Apply(Damage::Missing, BackupPath(name));

        log_.Clear();
        bool created = false;
        DatabaseService& database = Restart(&created);
        EXPECT_TRUE(created);
        const auto lines = LinesAbout(log_, name);
        ASSERT_EQ(lines.size(), 1u) << LogText();
        EXPECT_EQ(lines[0].message, name +
                                        " could not be read, nor its backup; started new (the "
                                        "damaged file is kept as " +
                                        name + ".bad)");
        ASSERT_NE(database.newUserData, nullptr);
        // The replacement is written in the background, so the files may be read only after this.
        WaitSaved(database);
        EXPECT_TRUE(std::filesystem::exists(FilePath(name + ".bad")));  // as the line says

        const auto live = LiveJson(database);
        for (std::size_t i = 0; i < 4; ++i) {
            if (i == lost)
                continue;
            EXPECT_EQ(live[i], second_[i]) << savetest::SaveFileNames[i];
            EXPECT_EQ(savetest::ReadBytes(FilePath(savetest::SaveFileNames[i])), before[i])
                << savetest::SaveFileNames[i] << " was written again";
        }
        // The new document must be on disk as well as in memory.
        EXPECT_EQ(ReadJson(FilePath(name)), live[lost]);
        // Two generations leave each counter at 3, and the one replaced document is written once
        // more: losing Player.json gives 4, 3, 3, 3.
        Metadata expected{3, 3, 3, 3};
        // The order has to be that of SaveFileNames, because lost indexes both.
        int32_t* counters[] = {&expected.playerDocVersion, &expected.inventoryDocVersion,
                               &expected.stateDocVersion, &expected.versionDocVersion};
        *counters[lost] = 4;
        EXPECT_EQ(ReadMetadata(FilePath("Metadata.json")), expected);
        // New-user values, with what InitData adds.
        switch (lost) {
            case 0:
                EXPECT_EQ(database.FindPlayer()->Gold(), 100);
                // A default date here would mean that InitData had not run on the new document.
                EXPECT_NE(database.FindPlayer()->RegistDate(), core::DateTime());
                break;
            case 1:
                EXPECT_FALSE(database.FindInventory()->GetCharacterItem("1001")->IsNewFlag());
                break;
            case 2:
                EXPECT_EQ(database.FindState()->UnlockedLevelChapters(), 0);
                EXPECT_EQ(database.FindState()->FreeGlodRewardItems()->Count(), 2);
                break;
            default:
                EXPECT_EQ(database.FindVersion()->saveVersion, core::OptionalString("1.0.1"));
                break;
        }
        // The service is ended before its files are removed, so it cannot write them again. All
        // copies go, backups and .bad files too, since the next round must start from an empty
        // folder.
        DatabaseService::ResetForTests();
        for (const std::string& each : savetest::SaveFileNames) {
            std::filesystem::remove(FilePath(each));
            std::filesystem::remove(BackupPath(each));
            std::filesystem::remove(FilePath(each + ".bad"));
        }
    }
}

TEST_F(DatabaseLoadThreadTest, WithoutAnyMetadataTheCountersStartAtZero) {
    SaveTwoGenerations();
    Apply(Damage::Missing, FilePath("Metadata.json"));
    Apply(Damage::Missing, BackupPath("Metadata.json"));

    bool created = true;
    DatabaseService& database = Restart(&created);
    // Lost counters do not make a new user: the documents themselves are all readable.
    EXPECT_FALSE(created);
    const auto live = LiveJson(database);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(live[i], second_[i]) << savetest::SaveFileNames[i];
    EXPECT_EQ(database.MetadataSnapshot(), (Metadata{0, 0, 0, 0}));
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "the write counters start at 0"));

    // One changed document gives one write, counted from 0, and the other three counters do not
    // move.
    database.Update(*database.FindPlayer());
    WaitSaved(database);
    EXPECT_EQ(ReadMetadata(FilePath("Metadata.json")), (Metadata{1, 0, 0, 0}));
}

TEST_F(DatabaseLoadThreadTest, AnotherSaveVersionIsRewrittenAndTheDocumentsKept) {
    // An older version, a newer one and none at all are treated alike: what matters is that it
    // differs from the current one.
    const core::OptionalString others[] = {core::OptionalString("0.9.0"),
                                           core::OptionalString("2.0.0"), core::OptionalString()};
    // The saves are made once, outside the loop, so the counter runs on through the rounds: 4, 5
    // and 6.
    int32_t versionWrites = 3;
    SaveTwoGenerations();
    for (const core::OptionalString& other : others) {
        SCOPED_TRACE(other.IsNone() ? "none" : other.Value());
        data::Version older;
        older.saveVersion = other;
        // Written past the database but with the same cipher, so the file passes its check on
        // loading and no counter moves.
        services::SaveHelper::Save(older, FilePath("Version.json").string(),
                                   savetest::TestCipher().get());

        bool created = true;
        DatabaseService& database = Restart(&created);
        EXPECT_FALSE(created);
        WaitSaved(database);
        EXPECT_EQ(ReadJson(FilePath("Version.json")), R"({"saveVersion":"1.0.1"})");
        const auto live = LiveJson(database);
        // Only the first three documents are compared, as the fourth is the version that was
        // changed.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(live[i], second_[i]) << savetest::SaveFileNames[i];
        ++versionWrites;
        EXPECT_EQ(ReadMetadata(FilePath("Metadata.json")), (Metadata{3, 3, 3, versionWrites}));
        // Ends this service before the next round puts another Version.json in its place.
        DatabaseService::ResetForTests();
    }
}

// The file that failed its check is put aside as "<name>.bad" when it is replaced; the
// good backup behind it is never overwritten with it.
TEST_F(DatabaseLoadThreadTest, AnUnreadableFileIsNeverCopiedOverItsBackup) {
    SaveTwoGenerations();
    savetest::FlipLastByte(FilePath("Player.json"));
    // Both files are read before the restart, since the save below replaces the damaged one.
    const auto damaged = savetest::ReadBytes(FilePath("Player.json"));
    const auto backup = savetest::ReadBytes(BackupPath("Player.json"));

    DatabaseService& database = Restart();
    // The player now in memory came from the backup; changing and marking it forces a write over
    // the damaged file.
    database.FindPlayer()->SetGold(4321);
    database.Update(*database.FindPlayer());
    WaitSaved(database);

    // An ordinary save turns the previous file into the backup. Here that would destroy the only
    // good copy, so the backup must still have the same bytes.
    EXPECT_EQ(savetest::ReadBytes(BackupPath("Player.json")), backup);
    EXPECT_EQ(savetest::ReadBytes(FilePath("Player.json.bad")), damaged);
    EXPECT_EQ(ReadJson(FilePath("Player.json")),
              services::SaveHelper::ToJsonText(*database.FindPlayer()));
}

TEST_F(DatabaseLoadThreadTest, LeftoverTemporaryFilesAreRemovedAtStart) {
    SaveTwoGenerations();
    // Each temporary stream is closed at once, leaving a short file like that of an interrupted
    // write.
    for (const char* name : {"Player.json.tmp", "_State.json.tmp", "Metadata.json.tmp"})
        std::ofstream(FilePath(name)) << "cut short";
    DatabaseService& database = Restart();
    for (const char* name : {"Player.json.tmp", "_State.json.tmp", "Metadata.json.tmp"})
        EXPECT_FALSE(std::filesystem::exists(FilePath(name))) << name;
    // The saved player is loaded as before, and nothing is taken from the leftover beside it.
    EXPECT_EQ(LiveJson(database)[0], second_[0]);
}

}  // namespace
