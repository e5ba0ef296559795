#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/fields/Enum.h"

namespace platform {

// Which sound folder a sound belongs to (assets/Audio/<usage>).
enum class AudioUsage : int32_t { InGameAudio = 1, MainMenuAudio = 2, Common = 3 };

ENGINE_ENUM(AudioUsage, InGameAudio, MainMenuAudio, Common)

// The names of the sounds the code plays: each is the name of a child of the scene's
// GameAudioManager. All of them are match sounds.
struct AudioName {
    static constexpr std::string_view Buy = "Buy";
    static constexpr std::string_view Click = "click";
    static constexpr std::string_view Coin = "Coin";
    static constexpr std::string_view Countdown_3s = "Countdown_3s";
    static constexpr std::string_view FlyGold = "FlyGold";
    static constexpr std::string_view GameStart_2 = "GameStart_2";
    static constexpr std::string_view GameStrat_1 = "GameStrat_1";
    static constexpr std::string_view Lost = "Lost";
    static constexpr std::string_view Miss = "Miss";
    static constexpr std::string_view Tap = "Tap";
    static constexpr std::string_view Thump = "Thump";
    static constexpr std::string_view Win = "Win";

    static constexpr AudioUsage Usage = AudioUsage::InGameAudio;

    // Every name above, in the order written.
    static constexpr std::array<std::string_view, 12> All{
        Buy,         Click, Coin, Countdown_3s, FlyGold, GameStart_2,
        GameStrat_1, Lost,  Miss, Tap,          Thump,   Win};
};

}  // namespace platform
