#include "engine/system/AssetFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "TempFolder.h"
#include "engine/system/LogCapture.h"
#include "engine/system/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

class AssetFilesTest : public ::testing::Test {
protected:
    void SetUp() override { Paths::SetAssetsPath(assets.Path()); }
    void TearDown() override { Paths::ResetForTests(); }

    void Put(const fs::path& relative, std::string_view text) {
        ASSERT_TRUE(WriteFileAtomically(assets.Path() / relative, text));
    }

    testing::TempFolder assets;
};

TEST_F(AssetFilesTest, UnsafeResourcePathsAreRefusedAndLogged) {
    const std::string_view unsafe[] = {
        ""sv, "/etc/passwd"sv, "../x"sv, "a/../b"sv, "a\\b"sv, "a\0b"sv, "Data/.."sv,
    };
    for (std::string_view path : unsafe) {
        EXPECT_FALSE(IsSafeResourcePath(path)) << path;
        LogCapture capture;
        EXPECT_FALSE(ReadTextAsset(path).has_value()) << path;
        EXPECT_EQ(capture.Count(LogType::Error), 1u) << path;
    }
    EXPECT_TRUE(IsSafeResourcePath("Data/Common/Level"));
    EXPECT_TRUE(IsSafeResourcePath("Level"));
}

TEST_F(AssetFilesTest, ReadTextAssetPrefersJsonThenTxt) {
    Put("Data/Common/Level.json", R"({"waves": 3})");
    Put("Data/Common/Level.txt", "plain");
    Put("Data/Common/Names.txt", "Ada\nBob\n");

    EXPECT_EQ(ReadTextAsset("Data/Common/Level"), R"({"waves": 3})");
    EXPECT_EQ(ReadTextAsset("Data/Common/Names"), "Ada\nBob\n");

    LogCapture capture;
    EXPECT_FALSE(ReadTextAsset("Data/Common/Missing").has_value());
    EXPECT_FALSE(ReadTextAsset("Data/Common").has_value());  // a folder, not a file
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(AssetFilesTest, ResolveAssetTriesExtensionsInOrder) {
    Put("Textures/Coin.png", "png");
    const std::string_view extensions[] = {".jpg", ".png"};
    EXPECT_EQ(ResolveAsset("Textures/Coin", extensions), assets.Path() / "Textures/Coin.png");
    EXPECT_FALSE(ResolveAsset("Textures/Gem", extensions).has_value());
}

TEST_F(AssetFilesTest, WriteFileAtomicallyReplacesContentAndLeavesNoTempFile) {
    const fs::path file = assets.Path() / "save" / "slot.bin";
    ASSERT_TRUE(WriteFileAtomically(file, "first version, longer than the second"));
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255};
    ASSERT_TRUE(WriteFileAtomically(file, std::span<const std::uint8_t>(bytes)));

    EXPECT_EQ(ReadBinaryFile(file), bytes);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        files.push_back(entry.path());
    }
    EXPECT_EQ(files, std::vector<fs::path>{file});
}

TEST_F(AssetFilesTest, FailuresReturnEmptyInsteadOfThrowing) {
    LogCapture capture;
    EXPECT_FALSE(ReadTextFile(assets.Path() / "absent.txt").has_value());
    EXPECT_TRUE(capture.Entries().empty());  // a missing file is not an error

    EXPECT_FALSE(ReadBinaryFile(assets.Path()).has_value());  // a folder
    EXPECT_EQ(capture.Count(LogType::Warning), 1u);

    // The target is an existing folder, so the rename over it must fail.
    fs::create_directories(assets.Path() / "taken");
    EXPECT_FALSE(WriteFileAtomically(assets.Path() / "taken", "x"));
    EXPECT_EQ(capture.Count(LogType::Error), 1u);
    EXPECT_TRUE(fs::is_directory(assets.Path() / "taken"));
}

}  // namespace
}  // namespace engine
