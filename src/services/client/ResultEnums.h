#pragma once

#include <cstdint>

#include "engine/fields/Enum.h"

// The result codes that the server's replies carry as their first argument. 0 is success
// in every one of them except ViewAdResult (0 is Finished, its success) and LuckyPlateResult
// and ModifyPlayerResult (0 is Fail). The values travel over the network and must not
// change.
namespace services {

enum class ServerError : int32_t { None = 0, InvalidSession = 1 };
ENGINE_ENUM(ServerError, None, InvalidSession)

enum class AccountResult : int32_t {
    Success = 0,
    InvalidArgument = 1,
    InvalidAccountID = 2,
    InvalidAccountPassword = 3,
    AccountAlreadyExists = 4,
    InvalidUsername = 5,
    InvalidIcon = 6,
    InvalidDeviceToken = 7,
    InvalidPlatform = 8,
    InvalidChannelID = 9,
    InvalidPlatformInfo = 10,
    NeedOnline = 11
};
ENGINE_ENUM(AccountResult, Success, InvalidArgument, InvalidAccountID, InvalidAccountPassword,
            AccountAlreadyExists, InvalidUsername, InvalidIcon, InvalidDeviceToken, InvalidPlatform,
            InvalidChannelID, InvalidPlatformInfo, NeedOnline)

enum class LoginResult : int32_t {
    Success = 0,
    InvalidArgument = 1,
    AccountNotExists = 2,
    AccountPasswordNotMatch = 3,
    InvalidLoginToken = 4
};
ENGINE_ENUM(LoginResult, Success, InvalidArgument, AccountNotExists, AccountPasswordNotMatch,
            InvalidLoginToken)

enum class InventoryResult : int32_t {
    Success = 0,
    InvalidInstanceID = 1,
    InvalidItemType = 2,
    InvalidItemID = 3,
    InvalidAmount = 4,
    InvalidPayment = 5,
    InvalidMissionState = 6,
    AlreadyBought = 7,
    NotEnoughRuble = 8,
    NotEnoughGold = 9,
    NeedOnline = 10,
    PurchaseFailed = 11,
    PurchaseCanceled = 12
};
ENGINE_ENUM(InventoryResult, Success, InvalidInstanceID, InvalidItemType, InvalidItemID,
            InvalidAmount, InvalidPayment, InvalidMissionState, AlreadyBought, NotEnoughRuble,
            NotEnoughGold, NeedOnline, PurchaseFailed, PurchaseCanceled)

enum class SelectionResult : int32_t {
    Success = 0,
    InvalidInstanceID = 1,
    InvalidSlot = 2,
    InvalidWeapon = 3,
    FeatureLocked = 4,
    AlreadySelected = 5,
    InvalidType = 6,
    NotMatch = 7,
    CountNotEnough = 8
};
ENGINE_ENUM(SelectionResult, Success, InvalidInstanceID, InvalidSlot, InvalidWeapon, FeatureLocked,
            AlreadySelected, InvalidType, NotMatch, CountNotEnough)

enum class LevelResult : int32_t {
    Success = 0,
    InvalidLevelID = 1,
    InvalidCount = 2,
    LockedLevelChapter = 3,
    LockedLevel = 4,
    NotEnoughChallengeCount = 5,
    NotEnoughHeart = 6,
    NotEnoughStarNumber = 7,
    NotEnoughLevelTicket = 8,
    NotStarted = 9,
    ChallengeCountReachMax = 10,
    ResetChallengeCountReachUpperLimit = 11,
    ALreadyUnlockChapter = 12,
    InvalidChapterID = 13,
    NotEnoughGold = 14,
    NotEnoughRuble = 15,
    NotUsePayForUnlock = 16
};
ENGINE_ENUM(LevelResult, Success, InvalidLevelID, InvalidCount, LockedLevelChapter, LockedLevel,
            NotEnoughChallengeCount, NotEnoughHeart, NotEnoughStarNumber, NotEnoughLevelTicket,
            NotStarted, ChallengeCountReachMax, ResetChallengeCountReachUpperLimit,
            ALreadyUnlockChapter, InvalidChapterID, NotEnoughGold, NotEnoughRuble,
            NotUsePayForUnlock)

enum class ReviveResult : int32_t {
    Success = 0,
    NotEnoughGold = 1,
    NotEnoughRuble = 2,
    NotEnoughSoul = 3,
    Fail = 4
};
ENGINE_ENUM(ReviveResult, Success, NotEnoughGold, NotEnoughRuble, NotEnoughSoul, Fail)

enum class ViewAdResult : int32_t {
    Finished = 0,
    Skipped = 1,
    Failed = 2,
    NotReady = 3,
    AlreadyMaxViewCount = 4,
    AlreadyViewAd = 5,
    NetworkNotReachable = 6
};
ENGINE_ENUM(ViewAdResult, Finished, Skipped, Failed, NotReady, AlreadyMaxViewCount, AlreadyViewAd,
            NetworkNotReachable)

enum class GachaboxResult : int32_t {
    Success = 0,
    InvalidGachaboxType = 1,
    InvalidItemType = 2,
    InvalidItemID = 3,
    InvalidAmount = 4,
    NotEnoughGold = 5,
    NotEnoughRuble = 6,
    NeedOnline = 7,
    AlreadyCountdown = 8,
    OtherItemCountdown = 9,
    AlreadyCountdownComplete = 10,
    AdsFailed = 11,
    NeedViewAdClaim = 12,
    NotEnoughSoul = 13,
    NotEnoughMoney = 14
};
ENGINE_ENUM(GachaboxResult, Success, InvalidGachaboxType, InvalidItemType, InvalidItemID,
            InvalidAmount, NotEnoughGold, NotEnoughRuble, NeedOnline, AlreadyCountdown,
            OtherItemCountdown, AlreadyCountdownComplete, AdsFailed, NeedViewAdClaim, NotEnoughSoul,
            NotEnoughMoney)

enum class MissionResult : int32_t {
    Success = 0,
    InvalidMissionID = 1,
    UncompletedMission = 2,
    AlreadyClaimed = 3,
    NeedOnline = 4
};
ENGINE_ENUM(MissionResult, Success, InvalidMissionID, UncompletedMission, AlreadyClaimed,
            NeedOnline)

enum class DailyRewardResult : int32_t {
    Success = 0,
    AlreadyClaimed = 1,
    SignBroken = 2,
    TypeBSuccess = 3,
    NeedOnline = 4
};
ENGINE_ENUM(DailyRewardResult, Success, AlreadyClaimed, SignBroken, TypeBSuccess, NeedOnline)

enum class ModifyResult : int32_t { Success = 0, Fail = 1, Add = 2 };
ENGINE_ENUM(ModifyResult, Success, Fail, Add)

enum class LuckyPlateResult : int32_t { Fail = 0, Add = 1, Del = 2, Refresh = 3 };
ENGINE_ENUM(LuckyPlateResult, Fail, Add, Del, Refresh)

enum class DayRewardResult : int32_t { Success = 0, Fail = 1, Reset = 2 };
ENGINE_ENUM(DayRewardResult, Success, Fail, Reset)

enum class ModifyPlayerResult : int32_t { Fail = 0, Name = 1, Icon = 2, All = 3 };
ENGINE_ENUM(ModifyPlayerResult, Fail, Name, Icon, All)

enum class Enum_EquipType : int32_t { none = 0 };
ENGINE_ENUM(Enum_EquipType, none)

}  // namespace services
