/*
 * Drives RequestLoader with scripted requests that count how often each stage is called. A request
 * goes from PushRequst to TryLoad, then to IsDone polls and LoadDone, and the loader forgets it
 * once it finishes or fails. Tests control time themselves: ResourceTimeControl::Reset opens a
 * frame's budget, AdvanceMs spends it, and Update runs the loader once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "ResourceFixture.h"
#include "resources/RequestLoader.h"

namespace resources::testing {
namespace {

// A request whose stages are scripted by the test.
struct Scripted : RequestBase<int> {
    explicit Scripted(uint64_t id) : RequestBase(id) {}
    bool startsWork = true;
    bool done = false;
    int finishesLeft = 1;  // LoadDone calls until it returns true
    bool throwsOnPoll = false;
    int starts = 0, polls = 0, finishes = 0, aborts = 0;
    std::function<void()> onStart;

    // Returning false means there is nothing to wait for, and the loader then goes on to LoadDone
    // in the same Update. onStart runs first, so a test can spend time inside the start itself.
    bool TryLoad() override {
        ++starts;
        if (onStart)
            onStart();
        return startsWork && RequestBase::TryLoad();
    }
    bool IsDone() override {
        ++polls;
        if (throwsOnPoll)
            throw std::runtime_error("poll failed");
        return done;
    }
    bool LoadDone() override {
        ++finishes;
        // The counter drops before the comparison: with finishesLeft = 2 the first call leaves 1
        // and returns false, the second leaves 0 and reaches the base LoadDone. The short circuit
        // keeps the base from running early.
        return --finishesLeft <= 0 && RequestBase::LoadDone();
    }
    void Abort() override { ++aborts; }
};

class RequestLoaderTest : public ResourceFixture {
protected:
    // The returned shared_ptr keeps the counters readable after the loader has dropped the
    // request.
    std::shared_ptr<Scripted> Push(uint64_t id) {
        auto r = std::make_shared<Scripted>(id);
        EXPECT_TRUE(loader_.PushRequst(r));
        return r;
    }
    RequestLoader<Scripted, int> loader_;
};

TEST_F(RequestLoaderTest, OneStartAFrameWhateverTheBudget) {
    std::vector<std::shared_ptr<Scripted>> requests;
    for (uint64_t id = 1; id <= 5; ++id)
        requests.push_back(Push(id));
    for (int frame = 1; frame <= 5; ++frame) {
        ResourceTimeControl::Reset();
        // Must follow Reset, or the new budget would start after the time was spent.
        AdvanceMs(50);  // the budget is spent before the loader runs
        loader_.Update();
        int started = 0;
        for (auto& r : requests)
            started += r->starts;
        // Exactly one more request has started after each frame: 1 after the first, 5 after the
        // fifth. A spent budget therefore delays starts but can't block them for good.
        EXPECT_EQ(started, frame);
    }
    for (auto& r : requests)
        EXPECT_EQ(r->polls, 0);  // never any budget left to poll
}

TEST_F(RequestLoaderTest, NothingToWaitForFinishesInTheSameFrame) {
    auto r = Push(1);
    r->startsWork = false;
    int done = 0;
    r->OnLoadDone.push_back([&](RequestBase<int>& finished) {
        EXPECT_EQ(&finished, r.get());
        ++done;
    });
    ResourceTimeControl::Reset();
    loader_.Update();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(loader_.TryGetRequest(1), nullptr);
}

TEST_F(RequestLoaderTest, PollsUntilDoneAndRetriesAnUnfinishedFinish) {
    auto r = Push(1);
    // Update 1 starts and polls; update 2 sees done but LoadDone returns false; update 3 calls
    // LoadDone again and the id becomes free.
    r->finishesLeft = 2;
    ResourceTimeControl::Reset();
    loader_.Update();
    EXPECT_EQ(r->polls, 1);
    r->done = true;
    loader_.Update();
    EXPECT_EQ(r->finishes, 1);
    EXPECT_EQ(loader_.TryGetRequest(1), r);  // not finished: still reachable
    EXPECT_FALSE(loader_.PushRequst(std::make_shared<Scripted>(1)));
    loader_.Update();
    EXPECT_EQ(r->finishes, 2);
    EXPECT_EQ(loader_.TryGetRequest(1), nullptr);
    EXPECT_TRUE(loader_.PushRequst(std::make_shared<Scripted>(1)));
}

TEST_F(RequestLoaderTest, SpendingTheBudgetWhileStartingStopsTheFrame) {
    auto waiting = Push(1);
    waiting->done = true;
    ResourceTimeControl::Reset();
    loader_.Update();  // starts and finishes request 1
    auto slow = Push(2);
    slow->done = true;
    // The time passes inside TryLoad, so the budget is gone before the loader could poll, and the
    // finished request waits for the next frame.
    slow->onStart = [this] { AdvanceMs(11); };
    ResourceTimeControl::Reset();
    loader_.Update();
    EXPECT_EQ(slow->starts, 1);
    EXPECT_EQ(slow->polls, 0);
    ResourceTimeControl::Reset();
    loader_.Update();
    EXPECT_EQ(slow->polls, 1);
    EXPECT_EQ(slow->finishes, 1);
}

TEST_F(RequestLoaderTest, AFailingRequestIsAbortedAndForgotten) {
    auto broken = Push(1);
    broken->throwsOnPoll = true;
    auto fine = Push(2);
    fine->done = true;
    ResourceTimeControl::Reset();
    loader_.Update();
    // Two updates are needed because only one request starts in each.
    loader_.Update();
    EXPECT_EQ(broken->aborts, 1);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "poll failed"));
    EXPECT_EQ(loader_.TryGetRequest(1), nullptr);
    EXPECT_EQ(fine->finishes, 1);  // the other request went on
    // A new load of the same path starts afresh instead of waiting on the broken one.
    auto again = std::make_shared<Scripted>(1);
    again->done = true;
    EXPECT_TRUE(loader_.PushRequst(again));
    loader_.Update();
    EXPECT_EQ(again->finishes, 1);
}

}  // namespace
}  // namespace resources::testing
