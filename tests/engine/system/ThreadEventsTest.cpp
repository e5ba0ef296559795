#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/system/LogCapture.h"
#include "engine/system/WaitHandle.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Long enough never to fire on a working machine; only a broken event waits this long.
constexpr auto generous = 10s;
// Short wait used to check that something did NOT happen.
constexpr auto brief = 20ms;

TEST(ThreadEvents, AutoResetSignalIsTakenByExactlyOneWait) {
    AutoResetEvent event;
    EXPECT_FALSE(event.WaitOne(0ms));
    event.Set();
    event.Set();  // Sets do not add up
    EXPECT_TRUE(event.WaitOne(0ms));
    EXPECT_FALSE(event.WaitOne(0ms));

    AutoResetEvent initiallySet(true);
    EXPECT_TRUE(initiallySet.WaitOne(0ms));
    EXPECT_FALSE(initiallySet.WaitOne(0ms));

    event.Set();
    event.Reset();
    EXPECT_FALSE(event.WaitOne(0ms));
}

TEST(ThreadEvents, AutoResetWakesOneOfTwoWaitersPerSet) {
    AutoResetEvent gate;
    AutoResetEvent released;
    std::atomic<int> releasedCount{0};
    auto waiter = [&] {
        gate.WaitOne();
        releasedCount.fetch_add(1);
        released.Set();
    };
    std::thread first(waiter);
    std::thread second(waiter);

    gate.Set();
    ASSERT_TRUE(released.WaitOne(generous));
    EXPECT_FALSE(released.WaitOne(brief)) << "one Set released both waiters";
    EXPECT_EQ(releasedCount.load(), 1);

    gate.Set();
    ASSERT_TRUE(released.WaitOne(generous));
    first.join();
    second.join();
    EXPECT_EQ(releasedCount.load(), 2);
    EXPECT_FALSE(gate.WaitOne(0ms));
}

TEST(ThreadEvents, ManualResetWakesAllWaitersUntilReset) {
    constexpr int waiterCount = 3;
    ManualResetEvent gate;
    std::array<AutoResetEvent, waiterCount> released;
    std::vector<std::thread> waiters;
    for (int i = 0; i < waiterCount; ++i) {
        waiters.emplace_back([&, i] {
            gate.WaitOne();
            released[i].Set();
        });
    }
    gate.Set();
    for (AutoResetEvent& event : released) {
        EXPECT_TRUE(event.WaitOne(generous));
    }
    for (std::thread& waiter : waiters) {
        waiter.join();
    }
    EXPECT_TRUE(gate.WaitOne(0ms));
    EXPECT_TRUE(gate.WaitOne(0ms));  // stays signalled
    gate.Reset();
    EXPECT_FALSE(gate.WaitOne(0ms));
}

TEST(ThreadEvents, WaitAnyReportsLowestSignalledAndConsumesOnlyThatOne) {
    AutoResetEvent first;
    ManualResetEvent second;
    AutoResetEvent third;
    WaitHandle* handles[] = {&first, &second, &third};

    EXPECT_EQ(WaitHandle::WaitAny(handles, 1ms), WaitHandle::WaitTimeout);
    EXPECT_EQ(WaitHandle::WaitTimeout, 258);

    third.Set();
    second.Set();
    EXPECT_EQ(WaitHandle::WaitAny(handles, 0ms), 1);
    EXPECT_EQ(WaitHandle::WaitAny(handles, 0ms), 1);  // manual reset stays signalled
    second.Reset();
    EXPECT_EQ(WaitHandle::WaitAny(handles, 0ms), 2);  // third was not consumed before
    EXPECT_EQ(WaitHandle::WaitAny(handles, 0ms), WaitHandle::WaitTimeout);

    first.Set();
    third.Set();
    EXPECT_EQ(WaitHandle::WaitAny(handles), 0);
    EXPECT_TRUE(third.WaitOne(0ms));
}

TEST(ThreadEvents, WaitAnyWakesWhenAnotherThreadSignals) {
    AutoResetEvent stop;
    AutoResetEvent work;
    std::atomic<int> result{-1};
    std::thread waiter([&] {
        WaitHandle* handles[] = {&stop, &work};
        result.store(WaitHandle::WaitAny(handles));
    });
    work.Set();
    waiter.join();
    EXPECT_EQ(result.load(), 1);
    EXPECT_FALSE(work.WaitOne(0ms));
}

TEST(ThreadEvents, WaitAnyRefusesEmptyOrNullHandles) {
    AutoResetEvent event(true);
    WaitHandle* withNull[] = {nullptr, &event};
    LogCapture capture;
    EXPECT_EQ(WaitHandle::WaitAny({}), WaitHandle::WaitTimeout);
    EXPECT_EQ(WaitHandle::WaitAny(withNull), WaitHandle::WaitTimeout);
    EXPECT_EQ(capture.Count(LogType::Error), 2u);
    EXPECT_TRUE(event.WaitOne(0ms));  // left untouched
}

}  // namespace
}  // namespace engine
