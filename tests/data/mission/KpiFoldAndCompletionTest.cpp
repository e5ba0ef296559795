/*
 * Runs single events through Mission and LevelMission and checks that both fold the value into
 * their record and judge completion alike. Each table row fixes a start value, an operation, a
 * completion function and a target. For each row a fresh pair of objectives first gets an event of
 * a different kind, then the matching one, and the stored value, the setter calls and the
 * completion answers are compared. A separate test passes a completion function the table does not
 * use and reads the resulting errors from the captured log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "MissionTestSupport.h"
#include "data/mission/LevelMission.h"
#include "data/mission/Mission.h"

namespace {

using data::KPICompleteFunction;
using data::KPIType;
using data::KPIValueOperation;
using data::LevelMission;
using data::Mission;
using missiontest::MakeRecord;

// The ends of the 32-bit range, for the rows that expect addition to wrap around instead of
// stopping at the limit.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// One event folded into a record that starts at `start`, then the completion test.
struct FoldCase {
    const char* name;
    KPIValueOperation operation;
    KPICompleteFunction function;
    int32_t start;
    int32_t value;
    // For EqualOverwrite this also decides whether the value is stored at all: with target 5,
    // events 4 and 6 are dropped and only 5 is written.
    int32_t target;
    // The record's value after the matching event; it equals the start whenever nothing is
    // written.
    int32_t expected;
    bool written;  // whether the record's value setter was called
    // Judged on the stored value, not on the event's. In "over top lower" the event 4 differs from
    // target 5, but the record keeps 5, so NotEqual is not met.
    bool completed;
};

// An operation outside the ones the other rows name. The last row expects it to leave the record
// at 2 without a setter call, while the completion test still runs on that 2.
const KPIValueOperation kUnknownOperation = static_cast<KPIValueOperation>(9);

// The wrapping rows follow two's complement: max + max is 4294967294, which reads as -2 in 32
// bits, and min + min is -4294967296, which reads as 0. Overwriting 5 with 5 still counts as a
// write, whereas OverTop needs a strictly higher value and skips an equal one.
const FoldCase kCases[] = {
    {"add", KPIValueOperation::Add, KPICompleteFunction::GreaterEqual, 3, 4, 7, 7, true, true},
    {"add short of target", KPIValueOperation::Add, KPICompleteFunction::GreaterEqual, 3, 3, 7, 6,
     true, false},
    {"add negative", KPIValueOperation::Add, KPICompleteFunction::Less, 3, -5, 0, -2, true, true},
    {"add wraps past max", KPIValueOperation::Add, KPICompleteFunction::GreaterEqual, kMax, 1, 0,
     kMin, true, false},
    {"add wraps below min", KPIValueOperation::Add, KPICompleteFunction::Greater, kMin, -1, 0, kMax,
     true, true},
    {"add max to max", KPIValueOperation::Add, KPICompleteFunction::Equal, kMax, kMax, -2, -2, true,
     true},
    {"add min to min", KPIValueOperation::Add, KPICompleteFunction::Equal, kMin, kMin, 0, 0, true,
     true},
    {"overwrite down", KPIValueOperation::Overwrite, KPICompleteFunction::Less, 10, 3, 5, 3, true,
     true},
    {"overwrite same value", KPIValueOperation::Overwrite, KPICompleteFunction::LessEqual, 5, 5, 5,
     5, true, true},
    {"overwrite above", KPIValueOperation::Overwrite, KPICompleteFunction::LessEqual, 0, 6, 5, 6,
     true, false},
    {"over top higher", KPIValueOperation::OverTop, KPICompleteFunction::Greater, 5, 6, 5, 6, true,
     true},
    {"over top equal", KPIValueOperation::OverTop, KPICompleteFunction::Greater, 5, 5, 5, 5, false,
     false},
    {"over top lower", KPIValueOperation::OverTop, KPICompleteFunction::NotEqual, 5, 4, 5, 5, false,
     false},
    {"equal overwrite below", KPIValueOperation::EqualOverwrite, KPICompleteFunction::Equal, 0, 4,
     5, 0, false, false},
    {"equal overwrite above", KPIValueOperation::EqualOverwrite, KPICompleteFunction::Equal, 0, 6,
     5, 0, false, false},
    {"equal overwrite hit", KPIValueOperation::EqualOverwrite, KPICompleteFunction::Equal, 0, 5, 5,
     5, true, true},
    {"less not met", KPIValueOperation::Overwrite, KPICompleteFunction::Less, 0, 5, 5, 5, true,
     false},
    {"not equal met", KPIValueOperation::Overwrite, KPICompleteFunction::NotEqual, 0, 4, 5, 4, true,
     true},
    {"always", KPIValueOperation::Add, KPICompleteFunction::Always, 0, 1, 100, 1, true, true},
    {"never", KPIValueOperation::Overwrite, KPICompleteFunction::Never, 0, 100, 100, 100, true,
     false},
    {"unknown operation", kUnknownOperation, KPICompleteFunction::Equal, 2, 5, 5, 2, false, false},
};

TEST(KpiFoldAndCompletion, BothObjectivesFoldAndTestAsTheTableSays) {
    for (const FoldCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto missionRecord = MakeRecord(1, c.start);
        // Each objective gets its own record, so one event is not folded twice and the setter
        // calls are counted apart.
        auto levelRecord = MakeRecord(2, c.start);
        Mission mission(missionRecord, KPIType::FinishLevelAmount, c.operation, c.function,
                        c.target);
        // The last target and the current level's target are the same here, so Completed and
        // CurrentLevelCompleted must agree with the one expected flag.
        LevelMission level(levelRecord, KPIType::FinishLevelAmount, c.operation, c.function,
                           c.target, c.target);

        // An event of another kind leaves the record alone.
        mission.ReceiveEvent(KPIType::StartGameAmount, c.value);
        level.ReceiveEvent(KPIType::StartGameAmount, c.value);
        EXPECT_EQ(missionRecord->valueWrites, 0);
        EXPECT_EQ(levelRecord->valueWrites, 0);
        EXPECT_EQ(missionRecord->CurrentValue(), c.start);

        mission.ReceiveEvent(KPIType::FinishLevelAmount, c.value);
        level.ReceiveEvent(KPIType::FinishLevelAmount, c.value);
        EXPECT_EQ(mission.CurrentValue(), c.expected);
        EXPECT_EQ(level.CurrentValue(), c.expected);
        // The value alone can't tell an untouched record from one rewritten with its own value;
        // the call count can.
        EXPECT_EQ(missionRecord->valueWrites, c.written ? 1 : 0);
        EXPECT_EQ(levelRecord->valueWrites, c.written ? 1 : 0);
        EXPECT_EQ(mission.Completed(), c.completed);
        EXPECT_EQ(level.Completed(), c.completed);
        // The record is still Uncompleted at this point, so the answer depends on the comparison
        // alone.
        EXPECT_EQ(level.CurrentLevelCompleted(), c.completed);
        // Folding and testing never change the state.
        EXPECT_EQ(missionRecord->stateWrites + levelRecord->stateWrites, 0);
    }
}

class KpiUnknownFunction : public missiontest::MissionLogTest {};

TEST_F(KpiUnknownFunction, IsNeverMetAndLogsAnErrorForTheOwningClass) {
    const auto unknown = static_cast<KPICompleteFunction>(99);
    core::TarnelLogger::ResetForTests();  // at the default level errors are still written
    // The value equals the target, so an unknown function treated as any equality or "or equal"
    // test would wrongly report completion.
    auto record = MakeRecord(1, 5);
    Mission mission(record, KPIType::Score, KPIValueOperation::Add, unknown, 5);
    LevelMission level(record, KPIType::Score, KPIValueOperation::Add, unknown, 5, 5);

    EXPECT_FALSE(mission.Completed());
    EXPECT_FALSE(level.Completed());
    EXPECT_FALSE(level.CurrentLevelCompleted());

    // Each of the three queries above logs one error, in call order: one from Mission, then two
    // from LevelMission, since both of its completion queries report under its own class name.
    const auto entries = log_.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].type, engine::LogType::Error);
    EXPECT_EQ(entries[0].message, "Error|Vorrel.Kestrun.Mission|Unsupported function 99");
    EXPECT_EQ(entries[1].message, "Error|Vorrel.Kestrun.LevelMission|Unsupported function 99");
    EXPECT_EQ(entries[2].message, "Error|Vorrel.Kestrun.LevelMission|Unsupported function 99");
}

}  // namespace
