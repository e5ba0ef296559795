/*
 * Checks what the table loader remembers and what it forgets. A table is read once per path and
 * shared from then on, a missing file is remembered as nothing, and a file that fails to parse is
 * not remembered at all. Tables delivered through PreLoad enter the same cache and so take the
 * place of files. The tests write a table, call Load or PreLoad, and then change the file or ask
 * again to see which answer survives.
 */
#include "data/config/DataManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ConfigTestSupport.h"
#include "data/config/ConfigContainers.h"
#include "data/config/TableError.h"
#include "engine/assets/Asset.h"

namespace {

using configtest::ErrorOf;
using data::DataManager;
using data::KPIContainer;
using data::LevelContainer;
using engine::LogType;

class DataManagerTest : public configtest::ConfigFixture {};

// A single row whose category is written by name, so that reading it also exercises enumeration
// parsing.
constexpr const char* OneLevel = R"({"LevelList": [{"LevelID": 1, "levelCategory": "Reward"}]})";

TEST_F(DataManagerTest, CachesEachPathAndRefusesAnotherTypeWithoutForgettingIt) {
    WriteTable("Common/Level", OneLevel);
    DataManager& dm = DataManager::Instance();

    auto first = dm.Load<LevelContainer>("Common/Level");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->LevelList->at(0).levelCategory, data::LevelCategory::Reward);
    // The file changes; the cached table does not.
    WriteTable("Common/Level", R"({"LevelList": []})");
    // Compares pointers: the second Load must hand out the same object, not an equal copy.
    EXPECT_EQ(dm.Load<LevelContainer>("Common/Level"), first);

    // The path is cached as a LevelContainer, so asking for another type gives null and an error.
    // The next Load with the right type shows that the refusal left the entry in place.
    EXPECT_EQ(dm.Load<KPIContainer>("Common/Level"), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Error,
                              "Type not match, loaded=Vorrel.Kestrun.LevelContainer, "
                              "expected=Vorrel.Kestrun.KPIContainer"));
    EXPECT_EQ(dm.Load<LevelContainer>("Common/Level"), first);
}

TEST_F(DataManagerTest, MissingFileIsRememberedAsNothingWithOneError) {
    DataManager& dm = DataManager::Instance();
    EXPECT_EQ(dm.Load<LevelContainer>("Common/Level"), nullptr);
    WriteTable("Common/Level", OneLevel);  // too late: the first request decided
    EXPECT_EQ(dm.Load<LevelContainer>("Common/Level"), nullptr);

    const auto entries = log_.Entries();
    // Two requests but one entry: the second request answers from the remembered miss and logs
    // nothing.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, LogType::Error);
    EXPECT_EQ(entries[0].message, "File Data/Common/Level is not found.");
}

TEST_F(DataManagerTest, PreLoadTakesThePlaceOfTheShippedTableAndReplacesWithAWarning) {
    WriteTable("Common/Level", OneLevel);
    DataManager& dm = DataManager::Instance();
    const engine::TextAsset delivered("Level",
                                      R"({"LevelList": [{"LevelID": 5}, {"LevelID": 6}]})");

    // Comes before any Load of this path, so the delivered table is the first entry and there is
    // nothing to replace. It has two rows and the file has one, which shows where the loaded table
    // came from.
    dm.PreLoad<LevelContainer>("Common/Level", delivered);
    auto preloaded = dm.Load<LevelContainer>("Common/Level");
    ASSERT_TRUE(preloaded);
    EXPECT_EQ(preloaded->LevelList->size(), 2u);
    EXPECT_EQ(log_.Count(LogType::Warning), 0u);

    const engine::TextAsset newer("Level", R"({"LevelList": []})");
    dm.PreLoad<LevelContainer>("Common/Level", newer);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Replace data Common/Level"));
    EXPECT_TRUE(dm.Load<LevelContainer>("Common/Level")->LevelList->empty());
    // Replacing swaps the cached pointer and leaves the old table alone, so a holder still sees
    // its two rows.
    EXPECT_EQ(preloaded->LevelList->size(), 2u);  // earlier holders keep what they got

    // A delivered table that does not read changes nothing.
    const engine::TextAsset broken("Level", R"({"LevelList": 3})");
    // The text is valid JSON but has a number where the list belongs. The exception comes before
    // the cache is changed, so the empty table from the previous delivery stays.
    EXPECT_NE(ErrorOf<core::JsonError>([&] { dm.PreLoad<LevelContainer>("Common/Level", broken); }),
              "");
    EXPECT_TRUE(dm.Load<LevelContainer>("Common/Level")->LevelList->empty());
}

TEST_F(DataManagerTest, PreLoadNamesTheTypeAsText) {
    DataManager& dm = DataManager::Instance();
    const engine::TextAsset asset("Level", OneLevel);

    // The short type name and the full one are both accepted. No table file exists in this test,
    // so the Loads below can succeed through the preloaded entries alone.
    EXPECT_TRUE(dm.PreLoad("Common/Level", "LevelContainer", asset));
    EXPECT_TRUE(dm.PreLoad("Common/Level2", "Vorrel.Kestrun.LevelContainer", asset));
    EXPECT_TRUE(dm.Load<LevelContainer>("Common/Level"));
    EXPECT_TRUE(dm.Load<LevelContainer>("Common/Level2"));

    // An unknown type name is reported by the return value and one logged error, not by an
    // exception.
    EXPECT_FALSE(dm.PreLoad("Common/Other", "NoSuchContainer", asset));
    EXPECT_TRUE(log_.Contains(LogType::Error, "Unknown data type NoSuchContainer"));
    EXPECT_EQ(log_.Count(LogType::Error), 1u);
}

// The rows cover a wrong type, an unknown enumerator, broken syntax, text after the end of the
// document and a key written twice. The message has to name the asset first and then the place or
// the cause.
TEST_F(DataManagerTest, AnUnreadableTableThrowsNamingTheAssetAndIsNotCached) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"LevelList": [{"LevelID": "one"}]})", "LevelList[0].LevelID"},
        {R"({"LevelList": [{"levelCategory": "Bonus"}]})", "unknown enumeration value \"Bonus\""},
        {R"({"LevelList": [}})", "Malformed JSON"},
        {R"({"LevelList": []} {})", "Malformed JSON"},
        {R"({"LevelList": [{"LevelID": 1, "LevelID": 2}]})", "LevelList[0].LevelID': the key"},
    };
    DataManager& dm = DataManager::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // All cases share one path. That works because a failed read leaves no cache entry, so
        // each Load opens the file again.
        WriteTable("Common/Level", c.json);
        const std::string error =
            ErrorOf<core::JsonError>([&] { dm.Load<LevelContainer>("Common/Level"); });
        EXPECT_NE(error.find("Data/Common/Level: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // The same loader recovers once the file is good, unlike after a missing file.
    WriteTable("Common/Level", OneLevel);
    EXPECT_TRUE(dm.Load<LevelContainer>("Common/Level"));
}

TEST_F(DataManagerTest, ReadsBsonTablesWhenAskedAndRefusesOtherFormats) {
    const auto bytes = nlohmann::json::to_bson(nlohmann::json::parse(OneLevel));
    // BSON contains zero bytes, so the string is built from the iterator range; a C string would
    // end at the first one. WriteTable still names the file .json, so fileFormat decides how it is
    // read, not the extension.
    WriteTable("Common/Level", std::string(bytes.begin(), bytes.end()));
    WriteTable("Common/KPIConfig", R"({"Configs": []})");
    DataManager& dm = DataManager::Instance();

    dm.fileFormat = DataManager::FileFormat::Bson;
    auto levels = dm.Load<LevelContainer>("Common/Level");
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->LevelList->at(0).levelCategory, data::LevelCategory::Reward);

    // A path not loaded before is needed here: Common/Level is cached by now and would be returned
    // without the format being looked at.
    dm.fileFormat = DataManager::FileFormat::Binary;
    EXPECT_EQ(ErrorOf<data::TableError>([&] { dm.Load<KPIContainer>("Common/KPIConfig"); }),
              "Unsupported FileFormat");
}

}  // namespace
