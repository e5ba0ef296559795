#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace core {

// The game's named constants and a few process-wide values, in their original order.
// Everything that never changes is a compile-time constant, so it holds its value from the
// very first access (even during start-up of other statics); the values the game changes
// at run time are plain statics, constant-initialized as well. Only the two containers
// are built at start-up, and nothing reads them.
struct StringConstants {
    StringConstants() = delete;

    // Keys of the remote-configuration values.
    static constexpr std::string_view RemoteConfigAdvertisement = "advertisement";
    static constexpr std::string_view RemoteConfigVersion = "version";

    // The simulated ranking: its size, the score range of its last place, and the range of
    // the per-place score growth.
    static constexpr int RankCount = 100;
    static constexpr engine::Vector2 LastRankInitScoreRandom{3000, 7000};
    static constexpr engine::Vector2 AIScoreAddRatio{0.01f, 0.05f};

    // Speed-level score factors and a level list, kept from the level design.
    static const std::map<int, float> sppedlevelScore;
    static const std::vector<int> levelConfig;
    static constexpr int startLevel = 40;
    static constexpr int endLevel = 80;
    static int curLevelIndex;
    static int curChanggleLevelCount;
    static bool isResetLevel;
    static bool stateDebug;

    // State names of the enemy trains' state machine (the names the states register under).
    static constexpr std::string_view PatrolState = "PatrolState";
    static constexpr std::string_view ArrestState = "ArrestState";
    static constexpr std::string_view DieState = "DieState";
    static constexpr std::string_view AttackState = "AttackState";
    static constexpr std::string_view RevengeState = "RevengeState";
    static constexpr std::string_view EscapeState = "EscapeState";
    static constexpr std::string_view WinState = "WinState";
    static constexpr std::string_view ReadyState = "ReadyState";

    static constexpr float doorPushForce = 20;
    // Names of objects looked up in templates: the ground background, the child that
    // carries a train's emoticon, and the child of a segment the next carriage follows.
    static constexpr std::string_view DiMianBG = "DiMianBG";
    static constexpr std::string_view EmoNode = "EmoNode";
    static constexpr std::string_view TailNode = "tail";
    static constexpr float AiNavigationDis = 0.1f;
    static constexpr float MaxSpeed = 100;

    // Seconds of the countdown before a match starts.
    static constexpr float GameStartCountDownTime = 4;
    // Scene names of the menu and of the loading scene.
    static constexpr std::string_view MainMenu = "MainMenu";
    static constexpr std::string_view SceneLoader = "SceneLoader";
    // Set before each claim of the day's reward: true when the claim comes from the advert
    // (the reward is doubled), false for the plain claim.
    static bool isDoubleRewardDaily;
    // Lowest level index at which a finished match opens the rating box by itself.
    static constexpr int AutoPopRateLevel = 2;
    // Milliseconds between the end of a won match and its result panel.
    static constexpr int SuccessShowPanelDelayTime = 2000;
    // Target frame rate set when the cross-scene globals start.
    static constexpr int GameFrameRate = 30;
};

}  // namespace core
