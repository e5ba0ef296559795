#include "engine/system/BackgroundThread.h"

#include <pthread.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <stdexcept>
#include <string>

#include "engine/system/LogCapture.h"
#include "engine/system/WaitHandle.h"

namespace engine {
namespace {

TEST(BackgroundThread, RunsBodyUnderItsNameAndJoins) {
    ManualResetEvent mayFinish;
    std::string osName;
    int runs = 0;
    BackgroundThread thread("SettingsSaverWorker", [&] {
        std::array<char, 32> name{};
        pthread_getname_np(pthread_self(), name.data(), name.size());
        osName = name.data();
        ++runs;
        mayFinish.WaitOne();
    });
    thread.SetIsBackground(true);
    EXPECT_FALSE(thread.IsAlive());

    thread.Start();
    EXPECT_TRUE(thread.IsAlive());
    mayFinish.Set();
    thread.Join();

    EXPECT_FALSE(thread.IsAlive());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(osName, "SettingsSaverWo");  // cut to the 15-byte OS limit
    EXPECT_EQ(thread.Name(), "SettingsSaverWorker");
    EXPECT_TRUE(thread.IsBackground());
    thread.Join();  // a second join is harmless
}

TEST(BackgroundThread, EscapingExceptionIsLoggedAndSecondStartRefused) {
    LogCapture capture;
    std::atomic<int> runs{0};
    {
        BackgroundThread thread("Thrower", [&] {
            ++runs;
            throw std::runtime_error("save failed");
        });
        thread.Start();
        thread.Start();
    }  // the destructor joins
    EXPECT_EQ(runs.load(), 1);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "save failed"));
    EXPECT_TRUE(capture.Contains(LogType::Error, "started twice"));
}

TEST(BackgroundThread, UnstartedThreadIsDestroyedQuietly) {
    LogCapture capture;
    {
        BackgroundThread thread("Idle", [] {});
    }
    EXPECT_TRUE(capture.Entries().empty());
}

}  // namespace
}  // namespace engine
