#include "engine/system/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one scope and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

    const char* name_;
    std::optional<std::string> old_;
};

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override { Paths::ResetForTests(); }
    void TearDown() override { Paths::ResetForTests(); }
    testing::TempFolder temp;
};

TEST_F(PathsTest, ChosenDataFolderIsCreatedOnFirstUse) {
    const fs::path data = temp.Path() / "nested" / "data";
    Paths::SetPersistentDataPath(data);
    EXPECT_EQ(Paths::PersistentDataPath(), data);
    EXPECT_TRUE(fs::is_directory(data));
}

TEST_F(PathsTest, DefaultDataFolderFollowsXdgThenHome) {
    const std::string home = (temp.Path() / "home").string();
    const std::string xdg = (temp.Path() / "xdg").string();
    struct Case {
        std::optional<std::string> xdgDataHome;
        fs::path expected;
    };
    const Case cases[] = {
        {xdg, fs::path(xdg) / "trainarena"},
        {std::nullopt, fs::path(home) / ".local/share/trainarena"},
        {"", fs::path(home) / ".local/share/trainarena"},
        {"relative/dir", fs::path(home) / ".local/share/trainarena"},  // XDG wants absolute
    };
    ScopedEnv homeEnv("HOME", home);
    for (const Case& c : cases) {
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
        Paths::ResetForTests();
        EXPECT_EQ(Paths::PersistentDataPath(), c.expected) << c.xdgDataHome.value_or("(unset)");
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST_F(PathsTest, ChosenAssetsFolderWinsAndExecutableDirIsAbsolute) {
    Paths::SetAssetsPath(temp.Path());
    EXPECT_EQ(Paths::AssetsPath(), temp.Path());
    EXPECT_TRUE(Paths::ExecutableDir().is_absolute());
    EXPECT_TRUE(fs::exists(Paths::ExecutableDir() / "tests_engine"));
}

TEST_F(PathsTest, StreamingAssetsStandBesideTheExecutableUnlessChosen) {
    EXPECT_EQ(Paths::StreamingAssetsPath(), Paths::ExecutableDir() / "StreamingAssets");
    Paths::SetStreamingAssetsPath(temp.Path());
    EXPECT_EQ(Paths::StreamingAssetsPath(), temp.Path());
    Paths::ResetForTests();
    EXPECT_EQ(Paths::StreamingAssetsPath(), Paths::ExecutableDir() / "StreamingAssets");
}

}  // namespace
}  // namespace engine
