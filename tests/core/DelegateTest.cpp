/*
 * Checks what makes two core::Delegate values equal and when one can be called. A member delegate
 * is identified by owner and method, a free one by its function, and a wrapped lambda matches just
 * the copies of its own delegate. Owners derived from core::DelegateOwner, and engine components,
 * add a lifetime: after their destruction a delegate reports not Alive and throws when called. The
 * small counters and free functions at the top keep running totals, from which the tests read
 * whether a call arrived.
 */
#include "core/Delegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "engine/EngineFixture.h"
#include "engine/runtime/Lifecycle.h"

namespace {

using IntDelegate = core::Delegate<void(int)>;

struct Counter {
    int total = 0;
    void Add(int v) { total += v; }
    void Sub(int v) { total -= v; }
    int Peek(int) const { return total; }
};
struct DerivedCounter : Counter {};

// Shared by the whole program, so a test that reads it has to reset it first.
int freeTotal = 0;
void FreeAdd(int v) {
    freeTotal += v;
}
void FreeSub(int v) {
    freeTotal -= v;
}

TEST(DelegateTest, IdentityFollowsOwnerAndMethod) {
    Counter a, b;
    DerivedCounter d;
    auto lambda = [](int) {};
    const IntDelegate lambdaDelegate(lambda);
    // Copying keeps the identity given when the lambda was wrapped. Wrapping the same lambda again
    // makes a new identity, as a later case shows.
    const IntDelegate lambdaCopy = lambdaDelegate;

    struct Case {
        const char* name;
        IntDelegate left, right;
        bool equal;
    };
    const Case cases[] = {
        {"same owner and method, made twice", {&a, &Counter::Add}, {&a, &Counter::Add}, true},
        {"other owner", {&a, &Counter::Add}, {&b, &Counter::Add}, false},
        {"other method", {&a, &Counter::Add}, {&a, &Counter::Sub}, false},
        {"derived pointer to the same object",
         {&d, &Counter::Add},
         {static_cast<Counter*>(&d), &Counter::Add},
         true},
        {"same free function", IntDelegate(&FreeAdd), IntDelegate(FreeAdd), true},
        {"other free function", IntDelegate(&FreeAdd), IntDelegate(&FreeSub), false},
        {"copies of one lambda delegate", lambdaDelegate, lambdaCopy, true},
        {"one lambda wrapped twice", IntDelegate(lambda), IntDelegate(lambda), false},
        {"member against free function", {&a, &Counter::Add}, IntDelegate(&FreeAdd), false},
        {"empty against empty", IntDelegate(), IntDelegate(nullptr), true},
        {"empty against member", IntDelegate(), {&a, &Counter::Add}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.right == c.left, c.equal);
        // Equal delegates must hash alike or hash sets would miss them. Unequal ones may collide,
        // so their hashes are not compared.
        if (c.equal) {
            EXPECT_EQ(c.left.Hash(), c.right.Hash());
        }
    }
}

TEST(DelegateTest, EqualValuesFindEachOtherInHashSets) {
    Counter a;
    std::unordered_set<IntDelegate> set;
    set.insert(IntDelegate(&a, &Counter::Add));
    set.insert(IntDelegate(&a, &Counter::Add));
    set.insert(IntDelegate(&a, &Counter::Sub));
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(set.contains(IntDelegate(&a, &Counter::Sub)));
}

TEST(DelegateTest, CallsItsTarget) {
    Counter a;
    freeTotal = 0;
    int captured = 0;
    IntDelegate member(&a, &Counter::Add);
    IntDelegate free(&FreeAdd);
    IntDelegate lambda([&captured](int v) { captured += v; });
    member(3);
    free(4);
    lambda(5);
    EXPECT_EQ(a.total, 3);
    EXPECT_EQ(freeTotal, 4);
    EXPECT_EQ(captured, 5);

    const Counter& constOwner = a;
    // Peek ignores its argument and returns the total, which is 3 from the member call above.
    core::Delegate<int(int)> peek(&constOwner, &Counter::Peek);
    EXPECT_EQ(peek(0), 3);
}

TEST(DelegateTest, EmptyAndOwnerlessDelegatesAreRefused) {
    IntDelegate empty;
    EXPECT_FALSE(empty);
    EXPECT_THROW(empty(1), std::bad_function_call);
    // A null function pointer gives an empty delegate, whereas a null owner is refused at
    // construction.
    EXPECT_FALSE(IntDelegate(static_cast<void (*)(int)>(nullptr)));
    Counter* none = nullptr;
    EXPECT_THROW(IntDelegate(none, &Counter::Add), std::invalid_argument);
}

// The base class is what lets a delegate notice that its owner is gone; Counter has no such base.
struct TrackedCounter : core::DelegateOwner {
    int total = 0;
    void Add(int v) { total += v; }
};

TEST(DelegateTest, ADestroyedOwnerEqualsNoLaterOwnerAtItsAddress) {
    // An optional keeps its value inside itself, so reset and emplace build a new object at the
    // same address. Comparing addresses alone would make old equal to fresh.
    std::optional<TrackedCounter> slot;
    slot.emplace();
    const IntDelegate old(&*slot, &TrackedCounter::Add);
    EXPECT_TRUE(old.Alive());
    EXPECT_EQ(old, IntDelegate(&*slot, &TrackedCounter::Add));

    slot.reset();
    EXPECT_FALSE(old.Alive());
    EXPECT_THROW(old(1), std::logic_error);
    slot.emplace();  // the same address
    const IntDelegate fresh(&*slot, &TrackedCounter::Add);
    EXPECT_TRUE(fresh.Alive());
    EXPECT_NE(old, fresh);
    // A dead delegate still equals itself, so it can be found again in a container.
    EXPECT_EQ(old, old);
    const std::unordered_set<IntDelegate> set{old};
    EXPECT_FALSE(set.contains(fresh));

    // A copy is an owner of its own.
    TrackedCounter copy = *slot;
    // Ends the original but not the copy: fresh goes dead, while a delegate made on the copy is
    // alive.
    slot.reset();
    EXPECT_FALSE(fresh.Alive());
    EXPECT_TRUE(IntDelegate(&copy, &TrackedCounter::Add).Alive());
}

class Receiver : public engine::Component {
public:
    void Hit(int v) { hits += v; }
    int hits = 0;
};

class DelegateOwnerTest : public engine::testing::EngineFixture {};

TEST_F(DelegateOwnerTest, DelegateOfADestroyedComponentIsNoLongerAlive) {
    auto& go = engine::GameObject::Create("Target");
    auto& receiver = go.AddComponent<Receiver>();
    IntDelegate hit(&receiver, &Receiver::Hit);
    ASSERT_TRUE(hit.Alive());
    hit(2);
    EXPECT_EQ(receiver.hits, 2);

    // The component goes with its object, so receiver dangles from here on and the checks use the
    // delegate alone.
    engine::Lifecycle::DestroyImmediate(go);
    EXPECT_TRUE(hit);  // still names its target, for removal from lists
    EXPECT_FALSE(hit.Alive());
    EXPECT_THROW(hit(1), std::logic_error);
}

}  // namespace
