#include "services/save/WorkerThread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>

#include "SaveTestSupport.h"
#include "engine/system/LogCapture.h"
#include "services/save/SaveFileStore.h"

namespace {

using namespace std::chrono_literals;
using savetest::MakeDocument;
using savetest::TestDocument;

// Counts the worker's passes and lets the test wait for a given count.
class PassCounter {
public:
    void Count() {
        {
            const std::lock_guard lock(mutex_);
            ++passes_;
        }
        changed_.notify_all();
    }
    bool WaitFor(int passes) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 5s, [&] { return passes_ >= passes; });
    }
    int Passes() {
        const std::lock_guard lock(mutex_);
        return passes_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int passes_ = 0;
};

// The save pass the storage will run: write what is marked, then count the pass.
class WorkerThreadThreadTest : public ::testing::Test {
protected:
    void SavePass() {
        // Counted however the pass ends, a throwing write included.
        struct CountOnExit {
            PassCounter& counter;
            ~CountOnExit() { counter.Count(); }
        } countOnExit{counter_};
        if (marked_.exchange(false)) {
            store_.SaveToJson(MakeDocument(gold_.load()), path_);
            ++writes_;
        }
    }
    void Mark(int gold) {
        gold_ = gold;
        marked_ = true;
        worker_.DoWork();
    }

    engine::testing::TempFolder folder_;
    engine::LogCapture log_;
    services::SaveFileStore store_{folder_.Path(), savetest::TestCipher()};
    const std::string path_ = store_.GetPath("Player.json");
    std::atomic<bool> marked_{false};
    std::atomic<int> gold_{0};
    std::atomic<int> writes_{0};
    PassCounter counter_;
    services::WorkerThread worker_{[this] { SavePass(); }};
};

TEST_F(WorkerThreadThreadTest, TenMarksWhileHeldGiveOnePass) {
    worker_.Start();
    ASSERT_TRUE(worker_.HoldForTests());
    for (int i = 1; i <= 10; ++i)
        Mark(i);
    worker_.ReleaseForTests();
    ASSERT_TRUE(counter_.WaitFor(1));
    // Parking again takes the worker round its loop: a second wake-up left over from the
    // marks would show as a second pass here.
    ASSERT_TRUE(worker_.HoldForTests());
    EXPECT_EQ(counter_.Passes(), 1);
    EXPECT_EQ(writes_, 1);
    EXPECT_EQ(store_.LoadFromJson<TestDocument>(path_), MakeDocument(10));
    worker_.ReleaseForTests();
}

// Stop runs a last pass and waits for it, so a mark made just before is on disk.
TEST_F(WorkerThreadThreadTest, MarkJustBeforeStopIsWritten) {
    worker_.Start();
    Mark(1);
    Mark(2);
    EXPECT_TRUE(worker_.Stop());
    EXPECT_EQ(services::SaveFileStore(folder_.Path(), savetest::TestCipher())
                  .LoadFromJson<TestDocument>(path_),
              MakeDocument(2));
    EXPECT_TRUE(worker_.Stop());  // a second stop finds nothing to do
}

TEST_F(WorkerThreadThreadTest, StopWhileHeldStillWritesTheLastPass) {
    worker_.Start();
    ASSERT_TRUE(worker_.HoldForTests());
    Mark(5);
    EXPECT_TRUE(worker_.Stop());
    EXPECT_EQ(writes_, 1);
}

// A failing write is logged by the worker, which goes on; nothing saved before is lost.
TEST_F(WorkerThreadThreadTest, FailedWriteIsLoggedAndTheWorkerGoesOn) {
    worker_.Start();
    Mark(1);
    ASSERT_TRUE(counter_.WaitFor(1));
    std::atomic<bool> fail{true};
    store_.SetWriter([&](const std::string& target, std::span<const services::ByteView> parts) {
        if (fail && target == path_)
            throw std::runtime_error("injected write failure");
        services::WriteFileReplacing(target, parts);
    });
    Mark(2);
    ASSERT_TRUE(counter_.WaitFor(2));
    ASSERT_TRUE(worker_.HoldForTests());
    EXPECT_TRUE(log_.Contains(engine::LogType::Exception, "injected write failure"));
    EXPECT_EQ(services::SaveFileStore(folder_.Path(), savetest::TestCipher())
                  .LoadFromJson<TestDocument>(path_),
              MakeDocument(1));
    worker_.ReleaseForTests();

    fail = false;
    Mark(3);
    EXPECT_TRUE(worker_.Stop());
    EXPECT_EQ(services::SaveFileStore(folder_.Path(), savetest::TestCipher())
                  .LoadFromJson<TestDocument>(path_),
              MakeDocument(3));
}

TEST_F(WorkerThreadThreadTest, RunsOnAThreadNamedWorkerAndLogsOnlyWhenAsked) {
    std::string threadName;
    {
        services::WorkerThread worker([&] {
            char name[16] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            threadName = name;
        });
        worker.enableDebug = true;
        worker.Start();
        EXPECT_TRUE(worker.Stop());
    }
    EXPECT_EQ(threadName, "Worker");
    for (const char* line :
         {"Start BackgroundWorker", "Begin Proc", "Stop BackgroundWorker", "End Proc"})
        EXPECT_TRUE(log_.Contains(engine::LogType::Info, line)) << line;

    log_.Clear();
    worker_.Start();
    EXPECT_TRUE(worker_.Stop());
    EXPECT_EQ(log_.Count(engine::LogType::Info), 0u);
}

TEST_F(WorkerThreadThreadTest, NeverStartedWorkerStopsAtOnce) {
    EXPECT_TRUE(worker_.Stop());
    EXPECT_FALSE(worker_.HoldForTests());
    EXPECT_EQ(counter_.Passes(), 0);
}

}  // namespace
