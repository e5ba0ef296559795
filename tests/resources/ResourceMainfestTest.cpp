/*
 * Covers the manifest from its bytes to the lookup tables, and the linked lists that hold several
 * values under one key. Most tests build a BundleMainfest in memory, pass it through a file or
 * straight to ReadMainfest, and then query the static ResourceMainfest tables by path hash or
 * bundle id. Damaged input must leave those tables empty and log a single error, while a missing
 * file is an ordinary case. Whether a path's spelling is remembered depends on play mode as well
 * as on the manifest.
 */
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "resources/GraphLinkList.h"
#include "resources/ResourceHash.h"

namespace resources::testing {
namespace {

using BundleManager::BundleMainfest;

TEST(GraphLinkListTest, ChainsYieldNewestFirst) {
    GraphLinkList<int, int> list;
    list.Add(7, 1);
    list.Add(7, 2);
    list.Add(7, 3);
    std::vector<int> values;
    // Node ids follow insertion order from 0, so this walk visits 2, 1, 0 and ends at -1. Each new
    // node goes in at the head of its key's chain.
    for (int id = list.GetFirstID(7); id != -1; id = list.GetNextID(id)) {
        int v = 0;
        ASSERT_TRUE(list.GetValueByID(id, v));
        values.push_back(v);
    }
    EXPECT_EQ(values, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(list.GetFirstID(8), -1);
    EXPECT_EQ(list.GetNextID(-1), -1);
    // The three nodes have ids 0 to 2, so 3 lies just past the end and must yield -1 rather than
    // read outside the storage.
    EXPECT_EQ(list.GetNextID(3), -1);
    // Starting at 5 proves that a failed lookup resets the output to the default value instead of
    // leaving it alone.
    int v = 5;
    EXPECT_FALSE(list.GetValueByID(3, v));
    EXPECT_EQ(v, 0);
}

TEST(GraphLinkListTest, KeysTakeThePrefilledHeadsFirst) {
    // Two heads exist before any key is added. Keys 10 and 20 use them up and the count stays at
    // 2; key 30 needs a new one and makes it 3.
    GraphLinkList<int, int> list(2, 4);
    EXPECT_EQ(list.KeyHeadCount(), 2);
    list.Add(10, 1);
    list.Add(20, 2);
    EXPECT_EQ(list.KeyHeadCount(), 2);
    list.Add(30, 3);
    EXPECT_EQ(list.KeyHeadCount(), 3);
    int v = 0;
    ASSERT_TRUE(list.GetValueByID(list.GetFirstID(20), v));
    EXPECT_EQ(v, 2);
}

class ResourceMainfestTest : public ResourceFixture {};

TEST_F(ResourceMainfestTest, WithoutAFileEverythingIsBuiltIn) {
    ResourceMainfest::LoadMainfest();
    EXPECT_TRUE(ResourceMainfest::IsLoaded());
    const uint64_t h = ResourceHash::FNVHashForPath("Config/hello");
    EXPECT_EQ(ResourceMainfest::GetBundleID(h), -1);
    EXPECT_FALSE(ResourceMainfest::GetPathName(h));
    EXPECT_EQ(ResourceMainfest::GetBundleState(1).bundleId, -1);
    EXPECT_FALSE(ResourceMainfest::GetBundleState(1).preload);
    EXPECT_TRUE(ResourceMainfest::GetPreloadBundleList().empty());
    EXPECT_EQ(ResourceMainfest::GetDependFirst(1), -1);
    EXPECT_EQ(ResourceMainfest::GetDependValue(0), -1);
    // A game with no manifest is valid, so the load logs no error and the lookups give -1 or empty
    // results.
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

TEST_F(ResourceMainfestTest, PathHashKeepsTheFirstSpellingOfAPath) {
    const uint64_t h = ResourceMainfest::GetPathHash("Models/Role/A");
    EXPECT_EQ(ResourceMainfest::GetPathHash("models\\role\\a"), h);
    EXPECT_EQ(ResourceMainfest::GetHashPath(h), "Models/Role/A");
    // No path has been hashed to this value, so there is no spelling to return.
    EXPECT_FALSE(ResourceMainfest::GetHashPath(h + 1));
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

// The states differ in load rule, storage place and name form, so that one read exercises each
// conversion. "ui/common" is not a number and "4" is still being built; both get special handling
// when the tables are filled.
BundleMainfest SampleManifest() {
    BundleMainfest m;
    std::vector<BundleManager::BundleState> states{
        ResourceFixture::State("1", BundleManager::BundleLoadState::Preload),
        ResourceFixture::State("2", BundleManager::BundleLoadState::NerverUnload,
                               BundleManager::BundleStorePos::PersistentDataPath),
        ResourceFixture::State("3", BundleManager::BundleLoadState::UnloadImmediately),
        ResourceFixture::State("ui/common"),
        ResourceFixture::State("4", BundleManager::BundleLoadState::UnloadOnUnloadAsset,
                               BundleManager::BundleStorePos::Building),
    };
    m.AddBundleState(&states);
    m.AddPathToBundle("Config/hello.txt", "3");
    m.AddPathToBundle("Models\\Role\\Knight", "2");
    m.AddPathToBundle("UI/button", "ui/common");
    // The order of these two calls fixes the order in which the dependency chain is read back.
    m.AddBundleDepend("3", "1");
    m.AddBundleDepend("3", "2");
    return m;
}

TEST_F(ResourceMainfestTest, AWrittenManifestReadsBackIntoTheTables) {
    WriteManifest(SampleManifest());
    ResourceMainfest::ReloadMainfest();

    const uint64_t hello = ResourceHash::FNVHashForPath("config/HELLO.txt");
    EXPECT_EQ(ResourceMainfest::GetBundleID(hello), 3);
    // The name is the last path segment without its extension: "Config/hello.txt" gives "hello".
    // Its case is kept, as "Knight" shows, although the lookup ignores case.
    EXPECT_EQ(ResourceMainfest::GetPathName(hello), "hello");
    EXPECT_EQ(ResourceMainfest::GetPathName(ResourceHash::FNVHashForPath("models/role/knight")),
              "Knight");
    // Tables use integer bundle ids, so a path in a bundle without a numeric name does not count
    // as a bundle resource. The warning checked at the end reports that bundle by name.
    EXPECT_FALSE(
        ResourceMainfest::IsAssetBundleResource(ResourceHash::FNVHashForPath("UI/button")));

    const auto one = ResourceMainfest::GetBundleState(1);
    // Preload and NerverUnload both rule out unloading, while UnloadImmediately allows it.
    // PersistentDataPath shows up as exportPath.
    EXPECT_TRUE(one.preload);
    EXPECT_FALSE(one.canunload);
    const auto two = ResourceMainfest::GetBundleState(2);
    EXPECT_TRUE(two.exportPath);
    EXPECT_FALSE(two.canunload);
    EXPECT_TRUE(ResourceMainfest::GetBundleState(3).canunload);
    EXPECT_EQ(ResourceMainfest::GetBundleState(4).bundleId, -1);  // still building
    ASSERT_EQ(ResourceMainfest::GetPreloadBundleList().size(), 1u);
    EXPECT_EQ(ResourceMainfest::GetPreloadBundleList()[0].bundleId, 1);

    std::vector<int> depends;
    // GetDependFirst and GetDependNext return node ids, not bundle ids; GetDependValue turns a
    // node into the bundle it names.
    for (int n = ResourceMainfest::GetDependFirst(3); n != -1;
         n = ResourceMainfest::GetDependNext(n))
        depends.push_back(ResourceMainfest::GetDependValue(n));
    EXPECT_EQ(depends, (std::vector<int>{2, 1}));  // a chain runs newest first
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "ui/common"));
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

TEST_F(ResourceMainfestTest, DamagedCopiesLeaveTheTablesEmptyWithOneError) {
    const auto good = SampleManifest().ToBytes();
    std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged;
    // Cuts at 0 and 3 fall before the first four-byte count is complete and 11 falls in the field
    // after the first name. The last cut lacks a single byte.
    for (size_t cut : {size_t{0}, size_t{3}, size_t{11}, good.size() / 2, good.size() - 1})
        damaged.emplace_back(
            "cut at " + std::to_string(cut),
            std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)));
    auto trailing = good;
    // The reader has to end exactly at the last byte, so extra data is refused just like missing
    // data.
    trailing.push_back(0);
    damaged.emplace_back("trailing byte", trailing);
    auto hugeCount = good;
    // Low byte first, this makes the count 2147483647. It has to be refused for lack of data, not
    // used to size a table.
    hugeCount[0] = 0xFF, hugeCount[1] = 0xFF, hugeCount[2] = 0xFF, hugeCount[3] = 0x7F;
    damaged.emplace_back("huge count", hugeCount);
    auto badText = good;
    // Four bytes of count and four of name length come first, so the name starts at offset 8.
    badText[8] = 0xFF;  // the first state's name "1"
    damaged.emplace_back("bad UTF-8", badText);
    auto badState = good;
    // Adds up the sizes of the fields before it: 4 + 4 + 1 + 4 + 4 + 4 + 8 = 29. A change to the
    // layout or to the first bundle's name moves this offset.
    badState[4 + 4 + 1 + 4 + 4 + 4 + 8] = 9;  // first loadState
    damaged.emplace_back("unknown load state", badState);

    for (const auto& [what, bytes] : damaged) {
        // Clearing here makes the error count below belong to this copy alone.
        log_.Clear();
        EXPECT_FALSE(ResourceMainfest::ReadMainfest(bytes, "test")) << what;
        EXPECT_EQ(log_.Count(engine::LogType::Error), 1u) << what;
        EXPECT_EQ(ResourceMainfest::GetBundleID(ResourceHash::FNVHashForPath("Config/hello")), -1)
            << what;
        EXPECT_EQ(ResourceMainfest::GetBundleState(1).bundleId, -1) << what;
        EXPECT_TRUE(ResourceMainfest::GetPreloadBundleList().empty()) << what;
        EXPECT_EQ(ResourceMainfest::GetDependFirst(3), -1) << what;
    }
}

// A string of wide characters holds fewer units than bytes: a file cut inside one must be
// refused, not read past its end.
TEST_F(ResourceMainfestTest, EveryCutOfAManifestWithWideCharactersIsRefused) {
    BundleMainfest m;
    std::vector<BundleManager::BundleState> states{ResourceFixture::State("ui/\xC3\xA9t\xC3\xA9")};
    m.AddBundleState(&states);
    // The path mixes characters of two, three and four UTF-8 bytes: 12 bytes in total but only 7
    // UTF-16 units, so confusing the two lengths would show.
    m.AddPathToBundle("UI/\xC3\xA9\xE2\x9C\x93\xF0\x9F\x98\x80", "ui/\xC3\xA9t\xC3\xA9");
    const auto good = m.ToBytes();
    // The intact bytes must be accepted first; otherwise the refusals below could have another
    // cause than the cut.
    ASSERT_TRUE(ResourceMainfest::ReadMainfest(good, "test"));
    // Stops one short of the full size, since the complete file is valid.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        log_.Clear();
        const std::vector<uint8_t> prefix(good.begin(), good.begin() + static_cast<long>(cut));
        EXPECT_FALSE(ResourceMainfest::ReadMainfest(prefix, "test")) << "cut at " << cut;
        EXPECT_EQ(log_.Count(engine::LogType::Error), 1u) << "cut at " << cut;
    }
}

TEST_F(ResourceMainfestTest, TheFirstRecordOfAPathSpelledTwiceWins) {
    BundleMainfest m;
    std::vector<BundleManager::BundleState> states{State("1"), State("2")};
    m.AddBundleState(&states);
    m.AddPathToBundle("Config/Hello", "1");
    // Case and slash direction don't affect the hash, so this is a second record for the same
    // resource. It is dropped, and both the bundle id and the name "Hello" come from the first.
    m.AddPathToBundle("config\\hello", "2");
    ASSERT_TRUE(ResourceMainfest::ReadMainfest(m.ToBytes(), "test"));
    EXPECT_EQ(ResourceMainfest::GetBundleID(ResourceHash::FNVHashForPath("config/hello")), 1);
    EXPECT_EQ(ResourceMainfest::GetPathName(ResourceHash::FNVHashForPath("config/hello")), "Hello");
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);  // one resource, not a collision
}

TEST_F(ResourceMainfestTest, BundlePathsAreNotRememberedInPlayMode) {
    WriteManifest(SampleManifest());
    ResourceMainfest::ReloadMainfest();
    // Outside play mode the spelling is stored, so it can be turned back from its hash.
    const uint64_t outside = ResourceMainfest::GetPathHash("Config/hello");
    EXPECT_EQ(ResourceMainfest::GetHashPath(outside), "Config/hello");
    EnterPlayMode();
    // The manifest places this path in bundle 2, so in play mode its hash alone is enough and no
    // spelling is kept. Prefabs/Coin below is not in the manifest and still needs its path.
    const uint64_t knight = ResourceMainfest::GetPathHash("Models/Role/Knight");
    EXPECT_FALSE(ResourceMainfest::GetHashPath(knight));
    const uint64_t builtIn = ResourceMainfest::GetPathHash("Prefabs/Coin");
    EXPECT_EQ(ResourceMainfest::GetHashPath(builtIn), "Prefabs/Coin");
}

}  // namespace
}  // namespace resources::testing
