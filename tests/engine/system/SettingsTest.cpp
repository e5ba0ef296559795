#include "engine/system/Settings.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "TempFolder.h"
#include "engine/system/AssetFiles.h"
#include "engine/system/BackgroundThread.h"
#include "engine/system/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::ResetForTests(data.Path()); }
    void TearDown() override { Settings::ResetForTests(); }

    testing::TempFolder data;
};

TEST_F(SettingsTest, ValuesSurviveARestartWithTheirTypes) {
    Settings::SetInt("coins", 1250);
    Settings::SetFloat("volume", 0.75f);
    Settings::SetString("name", "Ada \"the brave\"");
    Settings::SetInt("big", -2147483647 - 1);
    ASSERT_TRUE(Settings::Save());
    EXPECT_EQ(Settings::FilePath(), data.Path() / "settings.json");

    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("coins"), 1250);
    EXPECT_FLOAT_EQ(Settings::GetFloat("volume"), 0.75f);
    EXPECT_EQ(Settings::GetString("name"), "Ada \"the brave\"");
    EXPECT_EQ(Settings::GetInt("big"), -2147483647 - 1);
}

TEST_F(SettingsTest, UnsavedChangesAreLostOnReload) {
    Settings::SetInt("coins", 1);
    ASSERT_TRUE(Settings::Save());
    Settings::SetInt("coins", 2);
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("coins"), 1);
}

TEST_F(SettingsTest, OtherTypesAndMissingKeysGiveTheDefault) {
    Settings::SetInt("level", 7);
    Settings::SetFloat("speed", 2.5f);
    Settings::SetString("name", "Bob");

    EXPECT_FLOAT_EQ(Settings::GetFloat("level"), 7.0f);  // ints read as floats
    EXPECT_EQ(Settings::GetInt("speed", -1), -1);
    EXPECT_EQ(Settings::GetInt("name", -1), -1);
    EXPECT_EQ(Settings::GetString("level", "none"), "none");
    EXPECT_EQ(Settings::GetInt("missing", 42), 42);
    EXPECT_EQ(Settings::GetString("missing"), "");

    Settings::SetString("level", "seven");  // a key may change type
    EXPECT_EQ(Settings::GetString("level"), "seven");
    EXPECT_EQ(Settings::GetInt("level", -1), -1);
}

TEST_F(SettingsTest, HasKeyDeleteKeyAndDeleteAll) {
    Settings::SetInt("a", 1);
    Settings::SetString("b", "x");
    EXPECT_TRUE(Settings::HasKey("a"));
    Settings::DeleteKey("a");
    Settings::DeleteKey("never-there");
    EXPECT_FALSE(Settings::HasKey("a"));
    EXPECT_TRUE(Settings::HasKey("b"));

    ASSERT_TRUE(Settings::Save());
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("a"));
    EXPECT_TRUE(Settings::HasKey("b"));

    Settings::DeleteAll();
    ASSERT_TRUE(Settings::Save());
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("b"));
}

TEST_F(SettingsTest, DamagedFileIsTreatedAsEmptyAndKeptUntilSave) {
    const std::string damaged[] = {
        "{ not json",
        "[1, 2, 3]",
        R"({"values": 5})",
        "",
    };
    for (const std::string& text : damaged) {
        ASSERT_TRUE(WriteFileAtomically(Settings::FilePath(), text));
        Settings::Reload();
        LogCapture capture;
        EXPECT_FALSE(Settings::HasKey("coins")) << text;
        EXPECT_EQ(capture.Count(LogType::Warning), 1u) << text;
        EXPECT_EQ(ReadTextFile(Settings::FilePath()), text) << "file must stay untouched";
    }
    Settings::SetInt("coins", 3);
    ASSERT_TRUE(Settings::Save());
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("coins"), 3);
}

TEST_F(SettingsTest, DamagedValuesAreSkippedOthersKept) {
    const std::string text = R"({"values": {
        "good": {"type": "int", "value": 5},
        "tooBig": {"type": "int", "value": 99999999999},
        "hugeUnsigned": {"type": "int", "value": 18446744073709551615},
        "wrongType": {"type": "float", "value": "fast"},
        "unknown": {"type": "colour", "value": 1},
        "bare": 3
    }})";
    ASSERT_TRUE(WriteFileAtomically(Settings::FilePath(), text));
    Settings::Reload();
    LogCapture capture;
    EXPECT_EQ(Settings::GetInt("good"), 5);
    EXPECT_EQ(capture.Count(LogType::Warning), 5u);
    for (const char* key : {"tooBig", "hugeUnsigned", "wrongType", "unknown", "bare"}) {
        EXPECT_FALSE(Settings::HasKey(key)) << key;
    }
}

TEST_F(SettingsTest, NonFiniteFloatIsRefused) {
    LogCapture capture;
    Settings::SetFloat("volume", 0.5f);
    Settings::SetFloat("volume", std::numeric_limits<float>::infinity());
    EXPECT_EQ(capture.Count(LogType::Warning), 1u);
    EXPECT_FLOAT_EQ(Settings::GetFloat("volume"), 0.5f);
}

// A background thread saving while the game thread keeps changing values.
using SettingsThreadsTest = SettingsTest;

TEST_F(SettingsThreadsTest, SavingOnABackgroundThreadWhileSettingIsSafe) {
    constexpr int rounds = 50;
    BackgroundThread saver("SettingsSaver", [] {
        for (int i = 0; i < rounds; ++i) {
            EXPECT_TRUE(Settings::Save());
        }
    });
    saver.Start();
    for (int i = 0; i < rounds; ++i) {
        Settings::SetInt("round", i);
    }
    saver.Join();
    ASSERT_TRUE(Settings::Save());
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("round"), rounds - 1);
}

}  // namespace
}  // namespace engine
