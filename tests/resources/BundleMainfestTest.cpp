#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "ResourceFixture.h"
#include "engine/system/AssetFiles.h"
#include "resources/BundleMainfest.h"

namespace resources::testing {
namespace {

using BundleManager::BundleMainfest;
using BundleManager::BundleState;
using Bytes = std::vector<uint8_t>;

void PutInt32(Bytes& b, int32_t v) {
    uint8_t raw[4];
    std::memcpy(raw, &v, 4);
    b.insert(b.end(), raw, raw + 4);
}

TEST(BundleMainfestTest, EmptyManifestIsThreeZeroCounts) {
    EXPECT_EQ(BundleMainfest().ToBytes(), Bytes(12, 0));
}

TEST(BundleMainfestTest, DefaultStateWritesItsInitialValues) {
    BundleMainfest m;
    std::vector<BundleState> states(1);
    m.AddBundleState(&states);
    Bytes expected;
    PutInt32(expected, 1);
    PutInt32(expected, 0);                              // empty name: count 0, no bytes
    PutInt32(expected, 0);                              // crc
    PutInt32(expected, 0);                              // compressCrc
    PutInt32(expected, -1);                             // version
    expected.insert(expected.end(), 8, uint8_t{0xFF});  // size -1
    PutInt32(expected, 2);                              // loadState UnloadOnUnloadAsset
    PutInt32(expected, 2);                              // storePos Building
    PutInt32(expected, 0);
    PutInt32(expected, 0);
    EXPECT_EQ(m.ToBytes(), expected);
}

TEST(BundleMainfestTest, StringsCountUtf16UnitsAndWriteUtf8) {
    BundleMainfest m;
    m.AddPathToBundle("\xC3\xA9t", "b");
    const Bytes bytes = m.ToBytes();
    Bytes expected;
    PutInt32(expected, 0);
    PutInt32(expected, 1);
    PutInt32(expected, 2);
    expected.insert(expected.end(), {0xC3, 0xA9, 't'});
    PutInt32(expected, 1);
    expected.push_back('b');
    PutInt32(expected, 0);
    EXPECT_EQ(bytes, expected);
}

TEST(BundleMainfestTest, FirstStateLastPathAndOneDependencyOfAPairWin) {
    BundleMainfest m;
    std::vector<BundleState> states(2);
    states[0].bundleID = states[1].bundleID = "same";
    states[0].version = 5;
    states[1].version = 9;
    m.AddBundleState(&states);
    m.AddBundleState(nullptr);
    m.AddPathToBundle("p", "first");
    m.AddPathToBundle("p", "second");
    m.AddBundleDepend("a", "b");
    m.AddBundleDepend("a", "b");
    BundleMainfest expected;
    std::vector<BundleState> one{states[0]};
    expected.AddBundleState(&one);
    expected.AddPathToBundle("p", "second");
    expected.AddBundleDepend("a", "b");
    EXPECT_EQ(m.ToBytes(), expected.ToBytes());
    m.Clear();
    EXPECT_EQ(m.ToBytes(), Bytes(12, 0));
}

TEST(BundleMainfestTest, BadTextThrowsBeforeTheOldFileIsTouched) {
    engine::testing::TempFolder folder;
    const auto file = folder.Path() / "manifest.bytes";
    BundleMainfest good;
    good.AddPathToBundle("Config/hello", "1");
    ASSERT_TRUE(good.SaveBytes(file.string()));
    const auto before = engine::ReadBinaryFile(file);

    BundleMainfest bad;
    bad.AddPathToBundle("Config/hello", "1");
    bad.AddPathToBundle("lone\xED\xA0\x80surrogate", "1");
    EXPECT_THROW(bad.SaveBytes(file.string()), std::invalid_argument);
    EXPECT_EQ(engine::ReadBinaryFile(file), before);

    // A place that cannot be written fails loudly, never as success.
    engine::LogCapture log;
    EXPECT_THROW(good.SaveBytes(folder.Path().string()), std::runtime_error);
}

}  // namespace
}  // namespace resources::testing
