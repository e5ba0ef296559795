/*
 * Checks the test that is made of the data folder before saving: a usable folder is created and
 * reported in silence, an unusable one gives a single error. DataFolderProblem returns the reason
 * as text, and CheckDataFolderWritable turns it into a log line and a bool.
 */
#include "services/save/DataFolderCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/system/LogCapture.h"
#include "engine/system/TempFolder.h"

namespace {

TEST(DataFolderCheckTest, AFolderIsCreatedProbedAndLeftAsItWas) {
    engine::testing::TempFolder root;
    // Three levels are missing, so the parents have to be created too.
    const std::filesystem::path folder = root.Path() / "missing" / "parent" / "saves";
    engine::LogCapture log;
    EXPECT_TRUE(services::CheckDataFolderWritable(folder));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));  // the probe is gone again
    EXPECT_TRUE(log.Entries().empty());
}

TEST(DataFolderCheckTest, AFolderThatCannotBeMadeOrWrittenGivesOneErrorNamingIt) {
    engine::testing::TempFolder root;
    const std::filesystem::path file = root.Path() / "file";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is used as a folder.
    std::ofstream(file) << "x";
    struct Case {
        const char* name;
        std::filesystem::path folder;
        const char* reason;
    };
    const Case cases[] = {
        {"under a file", file / "saves", "cannot create"},
        {"a file itself", file, "cannot create"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reason is fetched separately so that the logged line can be compared with it word
        // for word.
        const std::optional<std::string> problem = services::DataFolderProblem(c.folder);
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(c.reason), std::string::npos) << *problem;

        engine::LogCapture log;
        EXPECT_FALSE(services::CheckDataFolderWritable(c.folder));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
        EXPECT_EQ(log.Entries()[0].message, "The data folder " + c.folder.string() +
                                                " cannot be written (" + *problem +
                                                "); progress cannot be saved");
    }
}

}  // namespace
