/*
 * Compares the name and value tables of the client service enumerations with tables written out by
 * hand. Declared turns the metadata of one enumeration into a plain list of pairs, and both tests
 * compare such lists with gtest's vector equality, so a missing, added, renamed, renumbered or
 * reordered entry fails. The result enumerations go through one loop over a table of cases, while
 * the message ids have a test of their own. No service is started and nothing is shared between
 * the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "services/client/ClientServiceMsgType.h"
#include "services/client/GachaboxType.h"
#include "services/client/ResultEnums.h"

namespace {

using namespace services;
using Entries = std::vector<std::pair<std::string, int64_t>>;

// Flattens the metadata of E into pairs in the order in which EnumInfo lists them. It neither
// sorts nor removes duplicates, so a change of order or a repeated entry reaches the comparison. E
// has to be an enumeration that EnumInfo supports.
template <class E>
Entries Declared() {
    // Stays empty when the metadata has no entries, which then fails against any non-empty
    // expected list instead of passing unnoticed.
    Entries out;
    // The name is copied into a std::string and the value is held as int64_t, so enumerations with
    // different underlying types share one list type and can sit in the same table of cases.
    for (const auto& entry : engine::EnumInfo<E>().Entries())
        out.emplace_back(entry.name, entry.value);
    return out;
}

// One row of the table: the list read from the metadata beside the list it has to equal. Both are
// filled when the table is built, so the checking loop needs no template code and handles each
// enumeration alike.
struct EnumCase {
    // Used only as the text of a failure message. It is typed by hand beside the template
    // argument, so keep the two in step when copying a row, or a failure will point to the wrong
    // enumeration.
    const char* name;
    Entries declared;
    // Holds literal numbers rather than casts of the enumerators. With casts, both sides would
    // move together and a renumbered enumerator would still compare equal.
    Entries expected;
};

// Every name and value of every enumeration the replies carry: the values travel over the
// network and are stored, so none may move.
TEST(ResultEnumsTest, EveryEnumerationHasExactlyItsNamesAndValues) {
    // A number has meaning only together with its enumeration: NeedOnline is 11 in AccountResult,
    // 10 in InventoryResult, 7 in GachaboxResult and 4 in MissionResult. Zero is not success
    // everywhere either, since LuckyPlateResult and ModifyPlayerResult have Fail at 0. Names are
    // compared letter by letter, so the spelling and case in these rows, as in
    // ALreadyUnlockChapter, are part of what is checked. A new enumerator needs its row extended
    // here, because lists of different length are unequal.
    const std::vector<EnumCase> cases = {
        {"ServerError", Declared<ServerError>(), {{"None", 0}, {"InvalidSession", 1}}},
        {"AccountResult",
         Declared<AccountResult>(),
         {{"Success", 0},
          {"InvalidArgument", 1},
          {"InvalidAccountID", 2},
          {"InvalidAccountPassword", 3},
          {"AccountAlreadyExists", 4},
          {"InvalidUsername", 5},
          {"InvalidIcon", 6},
          {"InvalidDeviceToken", 7},
          {"InvalidPlatform", 8},
          {"InvalidChannelID", 9},
          {"InvalidPlatformInfo", 10},
          {"NeedOnline", 11}}},
        {"LoginResult",
         Declared<LoginResult>(),
         {{"Success", 0},
          {"InvalidArgument", 1},
          {"AccountNotExists", 2},
          {"AccountPasswordNotMatch", 3},
          {"InvalidLoginToken", 4}}},
        {"InventoryResult",
         Declared<InventoryResult>(),
         {{"Success", 0},
          {"InvalidInstanceID", 1},
          {"InvalidItemType", 2},
          {"InvalidItemID", 3},
          {"InvalidAmount", 4},
          {"InvalidPayment", 5},
          {"InvalidMissionState", 6},
          {"AlreadyBought", 7},
          {"NotEnoughRuble", 8},
          {"NotEnoughGold", 9},
          {"NeedOnline", 10},
          {"PurchaseFailed", 11},
          {"PurchaseCanceled", 12}}},
        {"SelectionResult",
         Declared<SelectionResult>(),
         {{"Success", 0},
          {"InvalidInstanceID", 1},
          {"InvalidSlot", 2},
          {"InvalidWeapon", 3},
          {"FeatureLocked", 4},
          {"AlreadySelected", 5},
          {"InvalidType", 6},
          {"NotMatch", 7},
          {"CountNotEnough", 8}}},
        {"LevelResult",
         Declared<LevelResult>(),
         {{"Success", 0},
          {"InvalidLevelID", 1},
          {"InvalidCount", 2},
          {"LockedLevelChapter", 3},
          {"LockedLevel", 4},
          {"NotEnoughChallengeCount", 5},
          {"NotEnoughHeart", 6},
          {"NotEnoughStarNumber", 7},
          {"NotEnoughLevelTicket", 8},
          {"NotStarted", 9},
          {"ChallengeCountReachMax", 10},
          {"ResetChallengeCountReachUpperLimit", 11},
          {"ALreadyUnlockChapter", 12},
          {"InvalidChapterID", 13},
          {"NotEnoughGold", 14},
          {"NotEnoughRuble", 15},
          {"NotUsePayForUnlock", 16}}},
        {"ReviveResult",
         Declared<ReviveResult>(),
         {{"Success", 0},
          {"NotEnoughGold", 1},
          {"NotEnoughRuble", 2},
          {"NotEnoughSoul", 3},
          {"Fail", 4}}},
        {"ViewAdResult",
         Declared<ViewAdResult>(),
         {{"Finished", 0},
          {"Skipped", 1},
          {"Failed", 2},
          {"NotReady", 3},
          {"AlreadyMaxViewCount", 4},
          {"AlreadyViewAd", 5},
          {"NetworkNotReachable", 6}}},
        {"GachaboxResult",
         Declared<GachaboxResult>(),
         {{"Success", 0},
          {"InvalidGachaboxType", 1},
          {"InvalidItemType", 2},
          {"InvalidItemID", 3},
          {"InvalidAmount", 4},
          {"NotEnoughGold", 5},
          {"NotEnoughRuble", 6},
          {"NeedOnline", 7},
          {"AlreadyCountdown", 8},
          {"OtherItemCountdown", 9},
          {"AlreadyCountdownComplete", 10},
          {"AdsFailed", 11},
          {"NeedViewAdClaim", 12},
          {"NotEnoughSoul", 13},
          {"NotEnoughMoney", 14}}},
        {"MissionResult",
         Declared<MissionResult>(),
         {{"Success", 0},
          {"InvalidMissionID", 1},
          {"UncompletedMission", 2},
          {"AlreadyClaimed", 3},
          {"NeedOnline", 4}}},
        {"DailyRewardResult",
         Declared<DailyRewardResult>(),
         {{"Success", 0},
          {"AlreadyClaimed", 1},
          {"SignBroken", 2},
          {"TypeBSuccess", 3},
          {"NeedOnline", 4}}},
        {"ModifyResult", Declared<ModifyResult>(), {{"Success", 0}, {"Fail", 1}, {"Add", 2}}},
        {"LuckyPlateResult",
         Declared<LuckyPlateResult>(),
         {{"Fail", 0}, {"Add", 1}, {"Del", 2}, {"Refresh", 3}}},
        {"DayRewardResult",
         Declared<DayRewardResult>(),
         {{"Success", 0}, {"Fail", 1}, {"Reset", 2}}},
        {"ModifyPlayerResult",
         Declared<ModifyPlayerResult>(),
         {{"Fail", 0}, {"Name", 1}, {"Icon", 2}, {"All", 3}}},
        {"Enum_EquipType", Declared<Enum_EquipType>(), {{"none", 0}}},
        {"GachaboxType",
         Declared<GachaboxType>(),
         {{"None", 0}, {"Normal", 1}, {"Middle", 2}, {"Advance", 3}}},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every enumeration that
    // differs, each with its name.
    for (const EnumCase& c : cases)
        EXPECT_EQ(c.declared, c.expected) << c.name;
}

// Pins the ids by which a data message is matched to its handler. If one side used another number
// for the same name, the message would arrive under an id that the other side does not look up.
TEST(ResultEnumsTest, NetworkMessageIdsOfTheFacadeEvents) {
    // The ids follow no numeric order, so the rows must stay in the order of the metadata: sorting
    // them would break the comparison. All of them fit an unsigned 16-bit field but not a signed
    // one; 65508 read as a signed 16-bit number would become 65508 - 65536 = -28.
    // ReplyOpenGachabox (10062) and ReplyOpenGachaBox (60751) are two separate messages whose
    // names differ only in the case of one letter.
    const Entries expected = {{"NotifyError", 12565},
                              {"ReplyCreateAccount", 39017},
                              {"ReplyLogin", 60295},
                              {"ReplyLogout", 46145},
                              {"ReplySetUsername", 38905},
                              {"ReplySetUserIcon", 17426},
                              {"PushPlayerData", 10033},
                              {"PushInventoryData", 65508},
                              {"PushStateData", 27345},
                              {"ReplyBuyShopItem", 39359},
                              {"ReplyBuyItem", 64934},
                              {"ReplySelectCharacter", 18235},
                              {"ReplyStartStoryLevel", 110},
                              {"ReplyEndStoryLevel", 6836},
                              {"ReplyStartEndlessLevel", 55678},
                              {"ReplyEndEndlessLevel", 29348},
                              {"ReplyReviveCharacter", 37337},
                              {"ReplyGetViewAdCountDown", 25252},
                              {"ReplyViewAd", 15709},
                              {"ReplyOpenGachabox", 10062},
                              {"ReplyGetFreeGachaboxCountdown", 15089},
                              {"ReplyOpenAdsGachabox", 42693},
                              {"ReplyClaimAdsGachaboxReward", 54199},
                              {"ReplySetTutorialState", 19462},
                              {"ReplyGetTutorialState", 17161},
                              {"ReplySetTutorialFlag", 16462},
                              {"ReplyGetTutorialFlag", 20314},
                              {"ReplyClaimDailyReward", 3026},
                              {"ReplyClaimDailyMission", 13159},
                              {"ReplyClaimPlayerLevelReward", 20647},
                              {"ReplyOpenGachaBox", 60751},
                              {"ReplyAddPlayerEmpircle", 9108},
                              {"ReplayModifyPlayerEquipment", 31913},
                              {"ReplyModifyEquipment", 56244},
                              {"ReplyEquipmentUograde", 2057},
                              {"ReplyModifyMoney", 28690},
                              {"ReplyFetchFreeGachaBox", 21654},
                              {"ReplyFetchDayBattleGachaBox", 19926},
                              {"ReplyWinBattle", 33051},
                              {"ReplyRefreshGachaBox", 54121},
                              {"ReplyDelBattleGachaBox", 63076},
                              {"ReplyFetchLuckyPlate", 35541},
                              {"ReplyModifyLuckyPlate", 38405},
                              {"ReplyModifyDayReward", 55858},
                              {"RelayModifyFreeGold", 16661},
                              {"RelayModifyPlayerIconAndName", 65274},
                              {"RelayPurchaseEquipment", 7587}};
    // Compares the whole list at once, so an id added to the enumeration's metadata fails here
    // until it is also entered above.
    EXPECT_EQ(Declared<ClientServiceMsgType>(), expected);
}

}  // namespace
