/*
 * Checks how LevelMission follows two targets over one record: a last target and a nearer one for
 * the current level. Events raise the record's value, and the tests query CurrentLevelCompleted
 * and Completed against the two targets. OnCurrentComplete and OnComplete then move the record's
 * state and raise separate signals. The state feeds back into the level query, so the order of
 * events and completion calls matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "MissionTestSupport.h"
#include "data/mission/LevelMission.h"

namespace {

using data::KPICompleteFunction;
using data::KPIType;
using data::KPIValueOperation;
using data::LevelMission;
using data::MissionState;
using missiontest::MakeRecord;

class LevelMissionProgress : public missiontest::MissionLogTest {};

TEST_F(LevelMissionProgress, CurrentLevelCompletesFirstThenStaysClosedUntilTheLastTarget) {
    auto record = MakeRecord(42, 0);
    // The last target is 10 and the current level's target is 3.
    LevelMission mission(record, KPIType::FinishLevelAmount, KPIValueOperation::Add,
                         KPICompleteFunction::GreaterEqual, 10, 3);
    std::vector<std::string> raised;
    auto levelToken =
        mission.CurrentLevelMissionCompleted().Subscribe([&] { raised.push_back("level"); });
    auto missionToken = mission.MissionCompleted().Subscribe([&] { raised.push_back("mission"); });

    for (int i = 0; i < 2; ++i)
        mission.ReceiveEvent(KPIType::FinishLevelAmount, 1);
    // The value is 2 here, one short of the level's target; the next event makes it 3.
    EXPECT_FALSE(mission.CurrentLevelCompleted());
    mission.ReceiveEvent(KPIType::FinishLevelAmount, 1);
    EXPECT_TRUE(mission.CurrentLevelCompleted());
    EXPECT_FALSE(mission.Completed());

    // Closing the level sets the record to Completed and raises only the level signal, although
    // the last target is still 7 away.
    mission.OnCurrentComplete();
    EXPECT_EQ(record->State(), MissionState::Completed);
    EXPECT_EQ(raised, std::vector<std::string>{"level"});
    EXPECT_TRUE(log_.Entries().empty());  // an open record completes its level quietly

    // The record stays Completed, so the level no longer reports itself reached.
    for (int i = 0; i < 7; ++i) {
        mission.ReceiveEvent(KPIType::FinishLevelAmount, 1);
        EXPECT_FALSE(mission.CurrentLevelCompleted());
    }
    // Folding goes on while the record is Completed: 3 plus seven events gives 10, which meets the
    // last target.
    EXPECT_EQ(record->CurrentValue(), 10);
    EXPECT_TRUE(mission.Completed());

    // The record is already Completed from closing the level, so this logs a warning, yet it still
    // raises the mission signal and logs the completion.
    mission.OnComplete();
    EXPECT_EQ(raised, (std::vector<std::string>{"level", "mission"}));
    const auto entries = log_.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message,
              "Warn|Vorrel.Kestrun.LevelMission|Invalid mission state Completed");
    EXPECT_EQ(entries[1].message, "Info|Vorrel.Kestrun.LevelMission|Mission 42 completed");
}

TEST_F(LevelMissionProgress, OnlyACompletedRecordClosesTheCurrentLevel) {
    struct Case {
        MissionState state;
        bool currentLevelCompleted;
    };
    // Value 5 meets both the last target 5 and the level target 3 in each case, so only the state
    // can change the answer.
    for (const Case c : {Case{MissionState::Uncompleted, true},
                         Case{MissionState::Completed, false}, Case{MissionState::Claimed, true}}) {
        SCOPED_TRACE(engine::EnumToString(c.state));
        auto record = MakeRecord(1, 5, c.state);
        LevelMission mission(record, KPIType::Score, KPIValueOperation::Add,
                             KPICompleteFunction::GreaterEqual, 5, 3);
        EXPECT_EQ(mission.CurrentLevelCompleted(), c.currentLevelCompleted);
        // The last target's test ignores the state, unlike the level's.
        EXPECT_TRUE(mission.Completed());
    }
}

TEST_F(LevelMissionProgress, ClaimedRecordReachingItsLevelWarnsAndTurnsCompleted) {
    auto record = MakeRecord(1, 3, MissionState::Claimed);
    // Value 3 meets the level target 3 but not the last target 10.
    LevelMission mission(record, KPIType::Score, KPIValueOperation::Add,
                         KPICompleteFunction::GreaterEqual, 10, 3);
    int raised = 0;
    auto token = mission.CurrentLevelMissionCompleted().Subscribe([&] { ++raised; });
    // The warning does not stop the call: the signal is raised once and the state goes from
    // Claimed to Completed.
    mission.OnCurrentComplete();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(record->State(), MissionState::Completed);
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning,
                              "Warn|Vorrel.Kestrun.LevelMission|Invalid mission state Claimed"));
}

TEST_F(LevelMissionProgress, TargetsAreSixtyFourBitAndEqualOverwriteUsesTheCurrentLevel) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    auto record = MakeRecord(1, 0);
    // A last target beyond 32 bits is compared in full, not truncated (it would read as 0).
    LevelMission wide(record, KPIType::Score, KPIValueOperation::Overwrite,
                      KPICompleteFunction::GreaterEqual, int64_t{1} << 32, kMax);
    // The record holds 32-bit values, so 2147483647 is the most it can reach: enough for the level
    // target, but below the last target 4294967296.
    wide.ReceiveEvent(KPIType::Score, kMax);
    EXPECT_TRUE(wide.CurrentLevelCompleted());
    EXPECT_FALSE(wide.Completed());

    auto levelRecord = MakeRecord(2, 0);
    LevelMission mission(levelRecord, KPIType::Score, KPIValueOperation::EqualOverwrite,
                         KPICompleteFunction::Equal, 50, 5);
    // 50 equals the last target but not the level target 5, so EqualOverwrite drops it.
    mission.ReceiveEvent(KPIType::Score, 50);
    EXPECT_EQ(levelRecord->CurrentValue(), 0);
    mission.ReceiveEvent(KPIType::Score, 5);
    EXPECT_EQ(levelRecord->CurrentValue(), 5);
    EXPECT_TRUE(mission.CurrentLevelCompleted());

    // Moving the level target to 8 changes which event matches: 5 is now ignored, leaving the
    // count at one write, and 8 is stored.
    mission.SetCurrentTargetValue(8);
    mission.ReceiveEvent(KPIType::Score, 5);
    EXPECT_EQ(levelRecord->valueWrites, 1);
    mission.ReceiveEvent(KPIType::Score, 8);
    EXPECT_EQ(levelRecord->CurrentValue(), 8);
    EXPECT_EQ(mission.CurrentTargetValue(), 8);
}

}  // namespace
