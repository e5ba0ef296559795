#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"

// The analytics event records: each one's declared fields are the event's parameters, in
// order; the record's type name is the event's name.
namespace platform {

// An advertisement was handed to the ad facade; clickId is the placement's category name.
struct AdsPlay {
    std::string clickId;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("clickId", &AdsPlay::clickId));
    }
};

// A character bought with currency; shopId is the character's item id.
struct ShopPay {
    std::string shopId;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("shopId", &ShopPay::shopId));
    }
};

// The daily sign-in reward of a day (days signed so far + 1).
struct SignDay {
    int32_t day = 0;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("day", &SignDay::day));
    }
};

// A match ended in success, time-out or a reward level's end; levelTime in seconds.
struct LevelComplete {
    int32_t levelId = 0;
    double levelTime = 0;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("levelId", &LevelComplete::levelId),
                               engine::Field("levelTime", &LevelComplete::levelTime));
    }
};

// A match ended in success (sent before LevelComplete).
struct LevelAce {
    int32_t LevelId = 0;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("LevelId", &LevelAce::LevelId));
    }
};

struct LevelLose {
    int32_t LevelId = 0;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("LevelId", &LevelLose::LevelId));
    }
};

// The player skipped a level from the match result.
struct PassLevel {
    static constexpr auto DeclaredFields() { return std::make_tuple(); }
};

// The player retried a level from the match result.
struct ReplayLevel {
    static constexpr auto DeclaredFields() { return std::make_tuple(); }
};

// A store purchase button that is not an advertisement unlock was clicked.
struct InAppPurchase {
    static constexpr auto DeclaredFields() { return std::make_tuple(); }
};

// Counter events, sent by value.
enum class AnalyticsType : int32_t {
    Luckyplate_Count_Rolled = 0,
    Freegold_Count_Rolled = 1,
    Dailysign_Count_Rolled = 2,
    Gamebox_Count_Rolled = 3,
    Freebox_Count_Rolled = 4
};
ENGINE_ENUM(AnalyticsType, Luckyplate_Count_Rolled, Freegold_Count_Rolled, Dailysign_Count_Rolled,
            Gamebox_Count_Rolled, Freebox_Count_Rolled)

}  // namespace platform
