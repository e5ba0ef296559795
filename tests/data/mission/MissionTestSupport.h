#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/TarnelLogger.h"
#include "data/mission/IMissionMessage.h"
#include "engine/system/LogCapture.h"

namespace missiontest {

// A progress record that counts the calls of its setters, so tests can tell an untouched
// record from one written with its own value.
class TestMissionRecord final : public data::IMissionMessage {
public:
    TestMissionRecord(int32_t id, int32_t value,
                      data::MissionState state = data::MissionState::Uncompleted)
        : id_(id), value_(value), state_(state) {}

    int32_t MissionID() const override { return id_; }
    void SetMissionID(int32_t value) override { id_ = value; }
    int32_t CurrentValue() const override { return value_; }
    void SetCurrentValue(int32_t value) override {
        value_ = value;
        ++valueWrites;
    }
    data::MissionState State() const override { return state_; }
    void SetState(data::MissionState value) override {
        state_ = value;
        ++stateWrites;
    }

    int valueWrites = 0;
    int stateWrites = 0;

private:
    int32_t id_;
    int32_t value_;
    data::MissionState state_;
};

inline std::shared_ptr<TestMissionRecord> MakeRecord(
    int32_t id, int32_t value, data::MissionState state = data::MissionState::Uncompleted) {
    return std::make_shared<TestMissionRecord>(id, value, state);
}

// Captures the engine log with every level of the leveled logger written.
class MissionLogTest : public ::testing::Test {
protected:
    void SetUp() override { core::TarnelLogger::SetLogLevel(core::TarnelLogger::LogLevel::Trace); }
    void TearDown() override { core::TarnelLogger::ResetForTests(); }

    engine::LogCapture log_;
};

}  // namespace missiontest
