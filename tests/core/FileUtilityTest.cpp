/*
 * Runs the JSON save and load, the folder preparation and the recursive listing against real
 * files. Each test makes its own TempFolder and builds the paths it writes from it. ReadAll
 * fetches the raw text on disk, so the save test can check the exact layout before it loads the
 * value back.
 */
#include "core/FileUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "JsonTestTypes.h"
#include "engine/system/LogCapture.h"
#include "engine/system/TempFolder.h"

namespace {

using core::FileUtility;
using engine::testing::TempFolder;

// Binary mode keeps line ends untranslated, so a comparison with "\n" sees the bytes as written. A
// file that can't be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FileUtility, SaveToJsonWritesIndentedNamedEnumerationsAndLoadsBack) {
    TempFolder temp;
    // The test creates neither "saves" nor "deep", so the save succeeds only if it makes both
    // folders.
    const auto path = temp.Path() / "saves" / "deep" / "Reward.json";
    const jsontest::Reward reward{jsontest::ItemType::Diamond, 3};
    ASSERT_TRUE(FileUtility::SaveToJson(reward, path));
    EXPECT_EQ(ReadAll(path), "{\n  \"type\": \"Diamond\",\n  \"count\": 3\n}");
    EXPECT_EQ(FileUtility::LoadFromJson<jsontest::Reward>(path), reward);

    ASSERT_TRUE(FileUtility::SaveToJson(jsontest::Reward{}, path));  // replaces the file
    EXPECT_EQ(FileUtility::LoadFromJson<jsontest::Reward>(path), jsontest::Reward{});

    engine::LogCapture log;
    EXPECT_THROW(FileUtility::LoadFromJson<jsontest::Reward>(temp.Path() / "missing.json"),
                 core::JsonError);
    // The temporary stream is closed at the end of this statement, so the cut-off JSON is on disk
    // before the load below.
    std::ofstream(temp.Path() / "bad.json") << "{\"count\":";
    EXPECT_THROW(FileUtility::LoadFromJson<jsontest::Reward>(temp.Path() / "bad.json"),
                 core::JsonError);
}

TEST(FileUtility, PrepareOutputPathCreatesOnlyTheFolder) {
    TempFolder temp;
    const auto path = temp.Path() / "a" / "b" / "file.txt";
    FileUtility::PrepareOutputPath(path);
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "a" / "b"));
    EXPECT_FALSE(std::filesystem::exists(path));
    // A bare file name has an empty parent path, which must count as nothing to create.
    EXPECT_NO_THROW(FileUtility::PrepareOutputPath("file-without-folder.txt"));
}

TEST(FileUtility, FileListIsDepthFirstWithoutRepeats) {
    TempFolder temp;
    const auto& root = temp.Path();
    std::filesystem::create_directories(root / "b" / "c");
    std::filesystem::create_directories(root / "a");
    for (const auto& file : {root / "z.txt", root / "m.txt", root / "b" / "x.txt",
                             root / "b" / "c" / "y.txt", root / "a" / "w.txt"})
        std::ofstream(file) << "-";

    // The entry already in the list keeps its place and is not added again. Files of a folder come
    // before those of its subfolders: z.txt, then a/w.txt, b/x.txt and b/c/y.txt.
    std::vector<std::string> files{(root / "m.txt").string()};
    FileUtility::GetFileListFromDirectory(root, files);
    EXPECT_EQ(files, (std::vector<std::string>{(root / "m.txt").string(), (root / "z.txt").string(),
                                               (root / "a" / "w.txt").string(),
                                               (root / "b" / "x.txt").string(),
                                               (root / "b" / "c" / "y.txt").string()}));
    EXPECT_THROW(FileUtility::GetFileListFromDirectory(root / "missing", files),
                 std::filesystem::filesystem_error);
}

}  // namespace
