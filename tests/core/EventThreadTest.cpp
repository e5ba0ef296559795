#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/Event.h"

namespace {

// One thread raises while another keeps adding and removing handlers: every raise walks a
// whole list, and a handler that stays subscribed throughout is called on every raise.
TEST(EventThreadTest, RaiseWhileAnotherThreadChangesTheList) {
    core::Event<int> event;
    std::atomic<int> steadyCalls{0};
    std::atomic<int> churnCalls{0};
    core::Delegate<void(int)> steady([&](int) { steadyCalls.fetch_add(1); });
    event.Add(steady);

    constexpr int raises = 20000;
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::thread churn([&] {
        core::Delegate<void(int)> handler([&](int) { churnCalls.fetch_add(1); });
        started.store(true);
        while (!done.load()) {
            event.Add(handler);
            event.Subscribe(handler).Release();
            event.Remove(handler);
        }
    });
    while (!started.load())
        std::this_thread::yield();
    for (int i = 0; i < raises; ++i)
        event.Raise(i);
    done.store(true);
    churn.join();

    EXPECT_EQ(steadyCalls.load(), raises);
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_TRUE(event.Contains(steady));
}

}  // namespace
