#include <gtest/gtest.h>

#include "core/GlobalStaticVariable.h"
#include "core/StringConstants.h"

namespace {

using core::StringConstants;

// The values later code depends on: state names the state machine registers, ranking size,
// scene names, timing of a match and the frame rate.
TEST(StringConstants, ValuesUsedByTheGame) {
    EXPECT_EQ(StringConstants::ReadyState, "ReadyState");
    EXPECT_EQ(StringConstants::PatrolState, "PatrolState");
    EXPECT_EQ(StringConstants::ArrestState, "ArrestState");
    EXPECT_EQ(StringConstants::AttackState, "AttackState");
    EXPECT_EQ(StringConstants::EscapeState, "EscapeState");
    EXPECT_EQ(StringConstants::RevengeState, "RevengeState");
    EXPECT_EQ(StringConstants::DieState, "DieState");
    EXPECT_EQ(StringConstants::WinState, "WinState");
    EXPECT_EQ(StringConstants::RankCount, 100);
    EXPECT_EQ(StringConstants::LastRankInitScoreRandom, engine::Vector2(3000, 7000));
    EXPECT_EQ(StringConstants::MainMenu, "MainMenu");
    EXPECT_EQ(StringConstants::SceneLoader, "SceneLoader");
    EXPECT_EQ(StringConstants::TailNode, "tail");
    EXPECT_EQ(StringConstants::GameFrameRate, 30);
    EXPECT_EQ(StringConstants::GameStartCountDownTime, 4.0f);
    EXPECT_EQ(StringConstants::SuccessShowPanelDelayTime, 2000);
    EXPECT_EQ(StringConstants::AutoPopRateLevel, 2);
    EXPECT_FALSE(StringConstants::isDoubleRewardDaily);
    EXPECT_EQ(core::GlobalStaticVariable::Finish_Tutorial, "Finish_Tutorial");
    EXPECT_FALSE(core::GlobalStaticVariable::isAutoPopRewardPanel);
}

}  // namespace
