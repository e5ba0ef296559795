#include "core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Appends its name to a shared journal when called.
struct Named {
    std::string name;
    std::vector<std::string>* journal;
    void Call(int) { journal->push_back(name); }
    core::Delegate<void(int)> Handler() { return {this, &Named::Call}; }
};

class EventTest : public ::testing::Test {
protected:
    std::vector<std::string> journal_;
    Named a_{"A", &journal_}, b_{"B", &journal_}, c_{"C", &journal_};

    std::vector<std::string> RaiseAndTake(const core::Event<int>& event) {
        journal_.clear();
        event.Raise(0);
        return std::exchange(journal_, {});
    }
};

using Journal = std::vector<std::string>;

TEST_F(EventTest, CallsInAdditionOrderAndRemovesTheMostRecentEqualHandler) {
    core::Event<int> event;
    event.Add(a_.Handler());
    event.Add(b_.Handler());
    event.Add(a_.Handler());  // duplicates are kept, as multicast callbacks do
    event.Add(c_.Handler());
    EXPECT_EQ(RaiseAndTake(event), (Journal{"A", "B", "A", "C"}));

    EXPECT_TRUE(event.Remove(a_.Handler()));  // a fresh, equal value
    EXPECT_EQ(RaiseAndTake(event), (Journal{"A", "B", "C"}));
    EXPECT_TRUE(event.Remove(a_.Handler()));
    EXPECT_FALSE(event.Remove(a_.Handler()));
    EXPECT_EQ(RaiseAndTake(event), (Journal{"B", "C"}));
    EXPECT_FALSE(event.Contains(a_.Handler()));
    EXPECT_TRUE(event.Contains(c_.Handler()));
}

// A handler removed by an earlier one in the same dispatch is not called: its owner may be
// gone by then (a train destroyed inside a hit dispatch).
TEST_F(EventTest, DispatchSkipsHandlersRemovedDuringItAndCallsAddedOnesNextTime) {
    core::Event<int> event;
    event.Add([&](int) {
        journal_.push_back("first");
        event.Remove(b_.Handler());
        event.Add(c_.Handler());
    });
    event.Add(b_.Handler());
    EXPECT_EQ(RaiseAndTake(event), (Journal{"first"}));
    EXPECT_EQ(RaiseAndTake(event), (Journal{"first", "C"}));
}

TEST_F(EventTest, SubscriptionTokenRemovesItsOwnEntryAndOutlivesTheEvent) {
    auto event = std::make_unique<core::Event<int>>();
    event->Add(a_.Handler());
    engine::Subscription token = event->Subscribe(a_.Handler());
    event->Add(b_.Handler());
    token.Release();
    EXPECT_EQ(RaiseAndTake(*event), (Journal{"A", "B"}));

    engine::Subscription late = event->Subscribe(c_.Handler());
    event.reset();
    late.Release();  // the event is gone: nothing to do, nothing to crash
    EXPECT_FALSE(late.Active());
}

TEST_F(EventTest, AThrowingHandlerEndsTheDispatch) {
    core::Event<int> event;
    event.Add(a_.Handler());
    event.Add([](int) { throw std::runtime_error("boom"); });
    event.Add(b_.Handler());
    journal_.clear();
    EXPECT_THROW(event.Raise(0), std::runtime_error);
    EXPECT_EQ(journal_, (Journal{"A"}));
}

TEST_F(EventTest, ClearAndEmptyHandlers) {
    core::Event<int> event;
    event.Add({});
    EXPECT_TRUE(event.Empty());
    event.Add(a_.Handler());
    event.Add(b_.Handler());
    EXPECT_EQ(event.Count(), 2u);
    EXPECT_EQ(event.Handlers().front(), a_.Handler());
    event.Clear();
    EXPECT_EQ(RaiseAndTake(event), Journal{});
}

}  // namespace
