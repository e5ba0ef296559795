#include "engine/system/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/object/Object.h"
#include "engine/system/LogCapture.h"

namespace engine {
namespace {

class LogTest : public ::testing::Test {
protected:
    void TearDown() override { Log::ResetForTests(); }
};

TEST_F(LogTest, CaptureRecordsTypeMessageAndContext) {
    Object player("Player");
    LogCapture capture;
    Log::Info("spawned", &player);
    Log::Warning("low health");
    Log::Error("lost connection");
    Log::Exception(std::runtime_error("bad level"), &player);

    const std::vector<LogEntry> entries = capture.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].type, LogType::Info);
    EXPECT_EQ(entries[0].message, "spawned");
    EXPECT_EQ(entries[0].contextName, "Player");
    EXPECT_EQ(entries[0].contextId, player.InstanceId());
    EXPECT_EQ(entries[1].type, LogType::Warning);
    EXPECT_TRUE(entries[1].contextName.empty());
    EXPECT_EQ(entries[1].contextId, 0);
    EXPECT_EQ(entries[2].type, LogType::Error);
    EXPECT_EQ(entries[3].type, LogType::Exception);
    EXPECT_EQ(entries[3].message, "bad level");

    EXPECT_EQ(capture.Count(LogType::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogType::Error, "connection"));
    EXPECT_FALSE(capture.Contains(LogType::Warning, "connection"));
    capture.Clear();
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(LogTest, ContextIsCopiedAtLogTime) {
    LogCapture capture;
    {
        Object enemy("Enemy");
        Log::Warning("hit", &enemy);
        enemy.SetName("Renamed");
    }
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].contextName, "Enemy");
}

TEST_F(LogTest, InnermostCaptureRecords) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Warning("inside");
        EXPECT_EQ(inner.Count(LogType::Warning), 1u);
    }
    Log::Warning("after");
    ASSERT_EQ(outer.Entries().size(), 1u);
    EXPECT_EQ(outer.Entries()[0].message, "after");
}

TEST_F(LogTest, CapturedEntriesAreNotEchoedUnlessAsked) {
    ::testing::internal::CaptureStderr();
    {
        LogCapture capture;
        Log::Warning("quiet warning");
    }
    {
        LogCapture capture(LogCapture::Echo::On);
        Log::Warning("loud warning");
    }
    const std::string echoed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(echoed.find("quiet warning"), std::string::npos);
    EXPECT_NE(echoed.find("[Warning] loud warning"), std::string::npos);
}

TEST_F(LogTest, EchoWritesOneLineAndHonoursTheLevel) {
    Object crate("Crate");
    ::testing::internal::CaptureStderr();
    Log::Info("opened", &crate);
    Log::SetEchoLevel(LogType::Warning);
    Log::Info("hidden info");
    Log::Error("shown error");
    Log::SetEchoEnabled(false);
    Log::Exception(std::runtime_error("hidden exception"));
    const std::string echoed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(echoed, "[Info] opened (context: Crate)\n[Error] shown error\n");
}

TEST(LogThreads, EntriesFromManyThreadsAreAllCaptured) {
    constexpr int threadCount = 4;
    constexpr int perThread = 200;
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < perThread; ++i) {
                Log::Info("thread " + std::to_string(t));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(capture.Count(LogType::Info), static_cast<std::size_t>(threadCount * perThread));
    for (int t = 0; t < threadCount; ++t) {
        EXPECT_TRUE(capture.Contains(LogType::Info, "thread " + std::to_string(t)));
    }
}

}  // namespace
}  // namespace engine
