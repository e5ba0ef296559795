#pragma once

#include <cstdint>

#include "engine/fields/Enum.h"

// The advertisement enumerations of the configuration tables.
namespace data {

// Where an advertisement placement is used.
enum class AdCategory : int32_t {
    None = 0,
    MainMenuBanner = 1,
    GameSplash = 2,
    LevelSuccess = 3,
    BackMainPage = 4,
    TryAgain = 5,
    ShopGetGold = 6,
    DailyRewardGold = 7,
    SkipLevel = 8,
    LevelSuccessRewardGold = 9
};
ENGINE_ENUM(AdCategory, None, MainMenuBanner, GameSplash, LevelSuccess, BackMainPage, TryAgain,
            ShopGetGold, DailyRewardGold, SkipLevel, LevelSuccessRewardGold)

// The kind of advertisement a placement shows.
enum class AdsType : int32_t {
    None = 0,
    InterstitialAds = 1,
    RewardedVideo = 2,
    BannerAds = 3,
    NativeAd = 4,
    Splash = 5
};
ENGINE_ENUM(AdsType, None, InterstitialAds, RewardedVideo, BannerAds, NativeAd, Splash)

// The two advertising networks.
enum class AdIdType : int32_t { drelk = 0, tolv = 1 };
ENGINE_ENUM(AdIdType, drelk, tolv)

}  // namespace data
