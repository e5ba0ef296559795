/*
 * Checks what OnComplete does to the record, the signal and the log, and how Mission and
 * LevelMission reach the record they are given. Helpers build both objectives over a counting test
 * record, and CompleteAndWatch completes one while noting what a handler sees at that moment. This
 * pins the order: the state is set first, the signal comes next and the completion line is logged
 * last. Further tests cover finished records, one record shared by two objectives, and a null
 * record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MissionTestSupport.h"
#include "data/mission/LevelMission.h"
#include "data/mission/Mission.h"

namespace {

using data::KPICompleteFunction;
using data::KPIType;
using data::KPIValueOperation;
using data::LevelMission;
using data::Mission;
using data::MissionState;
using missiontest::MakeRecord;
using missiontest::TestMissionRecord;

// Complete from a value of 3 upwards, counting finished levels by addition.
std::unique_ptr<Mission> MakeMission(std::shared_ptr<TestMissionRecord> record) {
    return std::make_unique<Mission>(std::move(record), KPIType::FinishLevelAmount,
                                     KPIValueOperation::Add, KPICompleteFunction::GreaterEqual, 3);
}

// Same counting rule as MakeMission, but with a last target of 10 and a current level target of 3.
std::unique_ptr<LevelMission> MakeLevelMission(std::shared_ptr<TestMissionRecord> record) {
    return std::make_unique<LevelMission>(std::move(record), KPIType::FinishLevelAmount,
                                          KPIValueOperation::Add, KPICompleteFunction::GreaterEqual,
                                          10, 3);
}

// Completes the objective and returns what its MissionCompleted handler saw: the state of
// the record and how many lines had been logged when it ran.
template <class Objective>
std::vector<std::string> CompleteAndWatch(Objective& objective, engine::LogCapture& log) {
    std::vector<std::string> seen;
    auto token = objective.MissionCompleted().Subscribe([&] {
        // Both facts are read inside the handler, because after OnComplete returns the order of
        // the steps can no longer be told from the state and the log.
        seen.push_back(engine::EnumToString(objective.State()) + " after " +
                       std::to_string(log.Entries().size()) + " lines");
    });
    objective.OnComplete();
    return seen;
}

class MissionCompletion : public missiontest::MissionLogTest {};

TEST_F(MissionCompletion, OnCompleteMarksTheRecordRaisesThenLogs) {
    auto record = MakeRecord(7, 3);
    auto mission = MakeMission(record);
    auto levelRecord = MakeRecord(8, 10);
    auto level = MakeLevelMission(levelRecord);
    int levelRaised = 0;
    auto levelToken = level->CurrentLevelMissionCompleted().Subscribe([&] { ++levelRaised; });

    // No line has been logged when the handler runs, so the completion message comes after the
    // signal.
    EXPECT_EQ(CompleteAndWatch(*mission, log_),
              std::vector<std::string>{"Completed after 0 lines"});
    // The one line seen here is the first mission's; the level's own message follows its signal
    // too.
    EXPECT_EQ(CompleteAndWatch(*level, log_), std::vector<std::string>{"Completed after 1 lines"});

    EXPECT_EQ(record->State(), MissionState::Completed);
    EXPECT_EQ(levelRecord->State(), MissionState::Completed);
    // OnComplete raises only the mission signal, even though the value 10 is past the level target
    // as well.
    EXPECT_EQ(levelRaised, 0);
    const auto entries = log_.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, engine::LogType::Info);
    EXPECT_EQ(entries[0].message, "Info|Vorrel.Kestrun.Mission|Mission 7 completed");
    EXPECT_EQ(entries[1].message, "Info|Vorrel.Kestrun.LevelMission|Mission 8 completed");
}

TEST_F(MissionCompletion, AFinishedRecordIsCompletedAgainWithAWarning) {
    for (MissionState state : {MissionState::Completed, MissionState::Claimed}) {
        const std::string name = engine::EnumToString(state);
        SCOPED_TRACE(name);
        // The fixture's log lives across both passes, so without this the second pass would find
        // eight entries instead of four.
        log_.Clear();
        auto record = MakeRecord(7, 3, state);
        auto mission = MakeMission(record);
        // Value 3 is below the last target 10, yet the completion below goes through: OnComplete
        // does not check the target itself, so that is up to the caller.
        auto levelRecord = MakeRecord(8, 3, state);
        auto level = MakeLevelMission(levelRecord);

        EXPECT_EQ(CompleteAndWatch(*mission, log_).size(), 1u);
        EXPECT_EQ(CompleteAndWatch(*level, log_).size(), 1u);
        // A Claimed record is turned back into Completed, not left as it was.
        EXPECT_EQ(record->State(), MissionState::Completed);
        EXPECT_EQ(levelRecord->State(), MissionState::Completed);

        const auto entries = log_.Entries();
        // Each objective logs a warning and then its completion line, so Mission has entries 0 and
        // 1 and LevelMission has entries 2 and 3.
        ASSERT_EQ(entries.size(), 4u);
        EXPECT_EQ(entries[0].type, engine::LogType::Warning);
        EXPECT_EQ(entries[0].message, "Warn|Vorrel.Kestrun.Mission|Invalid mission state " + name);
        EXPECT_EQ(entries[2].message,
                  "Warn|Vorrel.Kestrun.LevelMission|Invalid mission state " + name);
        EXPECT_EQ(entries[3].message, "Info|Vorrel.Kestrun.LevelMission|Mission 8 completed");
    }
}

TEST(MissionRecordAccess, PropertiesAndTagGoThroughTheSharedRecord) {
    auto record = MakeRecord(7, 0);
    auto mission = MakeMission(record);
    auto level = MakeLevelMission(record);

    // The tag is the very record passed in, compared by address, so a caller can get back from an
    // objective to its record.
    EXPECT_EQ(mission->Tag().get(), record.get());
    EXPECT_EQ(level->Tag().get(), record.get());

    mission->SetMissionID(12);
    mission->SetCurrentValue(2);
    // Written through one objective and read through the other, which works only if neither keeps
    // its own copy.
    level->SetState(MissionState::Claimed);
    EXPECT_EQ(record->MissionID(), 12);
    EXPECT_EQ(level->CurrentValue(), 2);
    EXPECT_EQ(mission->State(), MissionState::Claimed);

    // Both objectives count into the one record.
    mission->ReceiveEvent(KPIType::FinishLevelAmount, 1);
    level->ReceiveEvent(KPIType::FinishLevelAmount, 1);
    // The value set to 2 above gains one from each objective. The Claimed state does not stop the
    // folding.
    EXPECT_EQ(record->CurrentValue(), 4);
    // 4 is past the target 3, and the Claimed state does not affect the answer.
    EXPECT_TRUE(mission->Completed());
}

// The constructors throw, so no objective without a record comes into being and later calls need
// not expect one.
TEST(MissionRecordAccess, ANullRecordIsRefused) {
    EXPECT_THROW(MakeMission(nullptr), std::invalid_argument);
    EXPECT_THROW(MakeLevelMission(nullptr), std::invalid_argument);
}

}  // namespace
