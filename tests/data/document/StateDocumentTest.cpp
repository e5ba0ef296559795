#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "binding/collections/NotifyCollectionChangedEventArgs.h"
#include "core/TarnelLogger.h"
#include "data/document/State.h"
#include "data/message/MessageTestSupport.h"
#include "data/message/StateMessage.h"
#include "data/net/NetBuffer.h"
#include "engine/system/LogCapture.h"

namespace {

using data::LevelChapterState;
using data::MissionMessage;
using data::NetBuffer;
using data::State;
using data::StateMessage;
using messagetest::ExpectBits;
using messagetest::ExpectedBits;

std::shared_ptr<LevelChapterState> Level(int32_t id, bool unlocked) {
    auto level = std::make_shared<LevelChapterState>();
    level->SetLevelChapterID(id);
    level->SetIsUnlock(unlocked);
    return level;
}

std::shared_ptr<MissionMessage> Mission(int32_t id, int32_t value) {
    auto mission = std::make_shared<MissionMessage>();
    mission->SetMissionID(id);
    mission->SetCurrentValue(value);
    return mission;
}

// A whole LevelChapterState as an added entry: its key, byte 255 and the four values.
ExpectedBits& AddedLevel(ExpectedBits& bits, int32_t id, bool unlocked, bool isNew = false,
                         int32_t stars = 0) {
    return bits.Int32(id).Byte(0xFF).Int32(id).Int32(stars).Bool(unlocked).Bool(isNew);
}

ExpectedBits& AddedMission(ExpectedBits& bits, int32_t id, int32_t value) {
    return bits.Int32(id).Byte(0xFF).Int32(id).Int32(value).Int32(0);
}

TEST(StatePush, FirstPushCarriesBothValuesAndEveryRecordAsAdded) {
    State state;
    state.SetUnlockedLevelChapters(2);
    for (int32_t id : {103, 101, 102})
        state.LevelChapterStates()->Add(id, Level(id, id != 103));
    for (int32_t id : {12, 11})
        state.DailyMissions()->Add(id, Mission(id, id * 10));

    ExpectedBits expected;
    expected.Byte(0xFF).Int32(2).Int32(0);
    // LevelChapterStates: nothing removed, three added in ascending key order, none changed.
    expected.UInt16(0).UInt16(3);
    AddedLevel(expected, 101, true);
    AddedLevel(expected, 102, true);
    AddedLevel(expected, 103, false);
    expected.UInt16(0);
    expected.EmptyDelta().EmptyDelta().EmptyDelta();  // LevelStates, AvatarMissions, AdItemStates
    expected.UInt16(0).UInt16(2);                     // DailyMissions
    AddedMission(expected, 11, 110);
    AddedMission(expected, 12, 120);
    expected.UInt16(0);
    for (int rest = 0; rest < 6; ++rest)
        expected.EmptyDelta();
    ExpectBits(*state.GetMessageBuffer(), expected);

    // Nothing changed since: a zero byte and eleven empty deltas.
    ExpectedBits quiet;
    quiet.Byte(0);
    for (int i = 0; i < 11; ++i)
        quiet.EmptyDelta();
    ExpectBits(*state.GetMessageBuffer(), quiet);
}

TEST(StatePush, SettingAValueToItsCurrentValueMarksNothing) {
    State state;
    state.SetUnlockedLevelChapters(4);
    state.GetMessageBuffer();
    state.SetUnlockedLevelChapters(4);
    EXPECT_EQ(state.GetMessageBuffer()->Data()[0], 0);
    state.SetUnlockedLevelChapters(5);
    const std::shared_ptr<NetBuffer> buffer = state.GetMessageBuffer();
    ExpectedBits start;
    start.Byte(1).Int32(5);
    EXPECT_EQ(std::vector<uint8_t>(buffer->Data().begin(), buffer->Data().begin() + 5),
              start.Data());
}

TEST(StatePush, ModifyLevelStateSendsTheLevelAsARemovalAndACompleteAddition) {
    State state;
    state.LevelChapterStates()->Add(101, Level(101, true));
    StateMessage client;
    client.Deserialize(*state.GetMessageBuffer());

    std::vector<binding::NotifyCollectionChangedAction> actions;
    client.LevelChapterStates()->AddCollectionChanged(binding::CollectionChangedHandler(
        [&](core::Reflected*, const binding::NotifyCollectionChangedEventArgs& args) {
            actions.push_back(args.Action());
        }));

    const std::shared_ptr<LevelChapterState> before = state.GetLevelState(101);
    state.ModifyLevelState(101, true, true, 2);
    EXPECT_NE(state.GetLevelState(101), before) << "a new object under the same key";
    EXPECT_EQ(state.GetLevelState(101)->LevelChapterStarNumber(), 2);

    const std::shared_ptr<NetBuffer> buffer = state.GetMessageBuffer();
    ExpectedBits expected;
    expected.Byte(0).UInt16(1).Int32(101).UInt16(1);
    AddedLevel(expected, 101, true, true, 2);
    expected.UInt16(0);
    for (int i = 0; i < 10; ++i)
        expected.EmptyDelta();
    ExpectBits(*buffer, expected);

    client.Deserialize(*buffer);
    EXPECT_EQ(actions, (std::vector<binding::NotifyCollectionChangedAction>{
                           binding::NotifyCollectionChangedAction::Remove,
                           binding::NotifyCollectionChangedAction::Add}));
    EXPECT_TRUE(client.LevelChapterStates()->At(101)->IsNew());
}

TEST(StatePush, ModifyLevelStateOfAnUnlistedLevelAddsItWithTheGivenValues) {
    State state;
    state.ModifyLevelState(102, true, true, 0);
    const std::shared_ptr<LevelChapterState> level = state.GetLevelState(102);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelChapterID(), 102);
    EXPECT_TRUE(level->IsNew());
    EXPECT_TRUE(level->IsUnlock());

    state.ModifyLevelState(102);  // unlocks with 0 stars, keeps IsNew
    EXPECT_TRUE(state.GetLevelState(102)->IsUnlock());
    EXPECT_TRUE(state.GetLevelState(102)->IsNew());
    state.ModifyLevelState(103);
    EXPECT_TRUE(state.GetLevelState(103)->IsUnlock());
    EXPECT_FALSE(state.GetLevelState(103)->IsNew());
}

TEST(StatePush, AFreeGoldTimerOfAKnownIdChangesInPlace) {
    State state;
    const core::DateTime first(2024, 1, 1, 6, 0, 0, core::DateTimeKind::Utc);
    const core::DateTime second(2024, 1, 2, 6, 0, 0, core::DateTimeKind::Utc);
    state.AddFreeGoldReward("gold", first);
    const auto timer = state.FreeGlodRewardItems()->At("gold");
    state.GetMessageBuffer();
    state.AddFreeGoldReward("gold", second);
    EXPECT_EQ(state.FreeGlodRewardItems()->At("gold"), timer);
    EXPECT_EQ(timer->LastFetchDate(), second);

    ExpectedBits expected;
    expected.Byte(0);
    for (int i = 0; i < 9; ++i)
        expected.EmptyDelta();
    // The tenth delta: only the changed section, with only LastFetchDate (bit 1).
    expected.UInt16(0).UInt16(0).UInt16(1).Text("gold").Byte(2).UtcDate(second);
    expected.EmptyDelta();
    ExpectBits(*state.GetMessageBuffer(), expected);
}

TEST(StatePush, ANewDailyMissionListReplacesEveryOldEntry) {
    State state;
    state.DailyMissions()->Add(1, Mission(1, 0));
    state.DailyMissions()->Add(2, Mission(2, 0));
    StateMessage client;
    client.Deserialize(*state.GetMessageBuffer());

    auto fresh = std::make_shared<data::RecordsByInt<MissionMessage>>();
    fresh->Add(5, Mission(5, 3));
    state.SetDailyMissions(fresh);
    EXPECT_EQ(state.Message()->DailyMissions(), fresh);
    client.Deserialize(*state.GetMessageBuffer());
    ASSERT_EQ(client.DailyMissions()->Count(), 1);
    EXPECT_EQ(client.DailyMissions()->At(5)->CurrentValue(), 3);
}

TEST(StateBattleBoxes, AddReplacesTheSlotWithACopyAndDelWarnsForAMissingSlot) {
    engine::LogCapture log;
    core::TarnelLogger::SetLogLevel(core::TarnelLogger::LogLevel::Warn);
    State state;
    const core::DateTime date(2024, 2, 1, 0, 0, 0, core::DateTimeKind::Utc);
    state.AddBattleGachaBox(0, "box_a", date);
    const auto first = state.BattleGachaBoxItems()->At(0);
    state.AddBattleGachaBox(0, "box_b", date);
    const auto second = state.BattleGachaBoxItems()->At(0);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->ItemID(), core::OptionalString("box_b"));
    EXPECT_EQ(second->UnlockDate(), date);

    state.DelBattleGachaBox(0);
    EXPECT_EQ(state.BattleGachaBoxItems()->Count(), 0);
    state.DelBattleGachaBox(7);
    EXPECT_TRUE(
        log.Contains(engine::LogType::Warning, "Warn|Vorrel.Kestrun.State|Invalid index key 7"));
    core::TarnelLogger::ResetForTests();
}

}  // namespace
