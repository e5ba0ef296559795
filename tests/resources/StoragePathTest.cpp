/*
 * Checks the path strings built for bundle files in the read-only package and in the persistent
 * folder, and how the persistent folder's path is cached.
 */
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "engine/system/Paths.h"
#include "resources/PathTool.h"
#include "resources/ResourceConfig.h"

namespace resources::testing {
namespace {

class StoragePathTest : public ResourceFixture {};

TEST_F(StoragePathTest, BundleFilesLiveInThePackageOrThePersistentFolder) {
    const std::string assets = engine::Paths::AssetsPath().string();
    const std::string data = engine::Paths::PersistentDataPath().string();
    // The flag picks the folder: false gives the package, true the persistent one. A number gets
    // the .assetbundle ending, even when negative, while a name is used as it is.
    EXPECT_EQ(ResourceConfig::FormatPath(7, false), assets + "!assets/res/7.assetbundle");
    EXPECT_EQ(ResourceConfig::FormatPath(-1, true), data + "/res/-1.assetbundle");
    EXPECT_EQ(ResourceConfig::FormatPath("notes.txt", true), data + "/res/notes.txt");
    EXPECT_EQ(ResourceConfig::FormatPath("notes.txt", false), assets + "!assets/res/notes.txt");
}

TEST_F(StoragePathTest, AnEmptyPersistentFolderIsTriedAgainNextTime) {
    std::string engineAnswer;
    int asked = 0;
    // The source reads `engineAnswer` by reference, so the test can change the answer later.
    // FormatPath asks it too, which makes the second of the three calls.
    PathTool::SetEnginePathSourceForTests([&] {
        ++asked;
        return engineAnswer;
    });
    EXPECT_EQ(PathTool::GetPersistentDataPath(), "");
    EXPECT_EQ(ResourceConfig::FormatPath(3, true), "/res/3.assetbundle");
    engineAnswer = "/data/app";
    EXPECT_EQ(PathTool::GetPersistentDataPath(), "/data/app");
    EXPECT_EQ(PathTool::GetPersistentDataPath(), "/data/app");
    EXPECT_EQ(asked, 3);  // two empty answers asked again, then the cached one
}

}  // namespace
}  // namespace resources::testing
