#include "engine/system/Screen.h"

#include <gtest/gtest.h>

#include "engine/system/LogCapture.h"

namespace engine {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    void TearDown() override { Screen::ResetForTests(); }
};

TEST_F(ScreenTest, ResolutionDefaultsToPortraitPhoneAndRefusesNonPositive) {
    EXPECT_EQ(Screen::Width(), 750);
    EXPECT_EQ(Screen::Height(), 1624);
    Screen::SetResolution(1080, 1920);
    LogCapture capture;
    Screen::SetResolution(0, 100);
    Screen::SetResolution(100, -1);
    EXPECT_EQ(capture.Count(LogType::Warning), 2u);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
}

TEST_F(ScreenTest, SleepTimeoutAcceptsSecondsNeverSleepAndSystemSetting) {
    EXPECT_EQ(Screen::SleepTimeout(), Screen::SystemSetting);
    for (int timeout : {Screen::NeverSleep, 0, 30, Screen::SystemSetting}) {
        Screen::SetSleepTimeout(timeout);
        EXPECT_EQ(Screen::SleepTimeout(), timeout);
    }
    LogCapture capture;
    Screen::SetSleepTimeout(-3);
    EXPECT_EQ(capture.Count(LogType::Warning), 1u);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::SystemSetting);
}

}  // namespace
}  // namespace engine
