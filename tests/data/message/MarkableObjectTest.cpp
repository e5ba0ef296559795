/*
 * Checks the change tracking under the message records: a 32-bit mask and two forms of SetProperty
 * that mark a bit when a value differs. One form stores the value itself, the other hands it to an
 * action. Both return whether there was a change, and an equal value leaves slot and mask alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/OptionalString.h"
#include "data/message/MarkableEquality.h"
#include "data/message/MarkableObject.h"

namespace {

using core::DateTime;
using core::DateTimeKind;
using core::OptionalString;
using data::MarkableObject;

// Exposes both setter forms so the tests can drive them with any value type.
class Probe : public MarkableObject {
public:
    using MarkableObject::SetProperty;
};

enum class Colour { Red, Green };

// Stores `next` over `initial` with the store form at property 3 of a cleared mask and
// checks the answer, the slot and the mask against whether the values count as different.
template <class T>
void ExpectStore(const char* what, T initial, T next, bool changes) {
    Probe probe;
    // A new probe has every bit set, so without clearing the mask a newly marked bit could not be
    // seen.
    probe.SetDirtyFlags(0);
    T slot = initial;
    EXPECT_EQ(probe.SetProperty(slot, next, 3), changes) << what;
    EXPECT_EQ(probe.DirtyFlags(), changes ? 0b1000 : 0) << what;
    // Uses the same comparison as the setter, since == would fail for NaN, which is not equal to
    // itself.
    EXPECT_TRUE(data::MarkableEquals<T>(slot, changes ? next : initial)) << what;
}

TEST(MarkableObject, StartsWithEveryBitSetAndNumbersWrapAt32) {
    Probe probe;
    // -1 is the signed reading of 32 set bits, so a new object counts as changed throughout.
    EXPECT_EQ(probe.DirtyFlags(), -1);
    EXPECT_EQ(MarkableObject::PropertyBit(0), 1);
    EXPECT_EQ(MarkableObject::PropertyBit(31), INT32_MIN);
    // Bit numbers wrap at 32: 33 - 32 = 1, so properties 33 and 1 would share a bit.
    EXPECT_EQ(MarkableObject::PropertyBit(33), MarkableObject::PropertyBit(1));
    probe.SetDirtyFlags(0b100);
    EXPECT_TRUE(probe.IsDirty(2));
    EXPECT_FALSE(probe.IsDirty(1));
}

TEST(MarkableObject, StoreFormMarksOnlyValuesThatDiffer) {
    ExpectStore<int32_t>("equal int", 5, 5, false);
    ExpectStore<int32_t>("other int", 5, 6, true);
    ExpectStore<int64_t>("other 64-bit currency", 1LL << 40, (1LL << 40) + 1, true);
    ExpectStore<bool>("equal bool", true, true, false);
    ExpectStore<Colour>("other enumeration", Colour::Red, Colour::Green, true);
    // Equal here, so storing NaN again and again does not mark the property each time.
    ExpectStore<double>("NaN over NaN", std::nan(""), std::nan(""), false);
    // Texts: none and "" are different values.
    ExpectStore<OptionalString>("none over none", OptionalString(), OptionalString(), false);
    ExpectStore<OptionalString>("empty over none", OptionalString(), OptionalString(""), true);
    ExpectStore<OptionalString>("none over empty", OptionalString(""), OptionalString(), true);
    ExpectStore<OptionalString>("same text", OptionalString("a"), OptionalString("a"), false);
    ExpectStore<OptionalString>("other text", OptionalString("a"), OptionalString("b"), true);
    // Date-times compare their ticks only.
    ExpectStore<DateTime>("same ticks, other kind", DateTime(10, DateTimeKind::Utc),
                          DateTime(10, DateTimeKind::Local), false);
    ExpectStore<DateTime>("other ticks", DateTime(10), DateTime(11), true);
}

TEST(MarkableObject, StoreFormComparesReferencesByIdentity) {
    auto first = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    // A copy with the same contents at another address; it counts as a change because pointers are
    // compared, not what they point to.
    auto twin = std::make_shared<std::vector<int>>(*first);
    ExpectStore("same object", first, first, false);
    ExpectStore("equal contents, other object", first, twin, true);
    ExpectStore<std::shared_ptr<std::vector<int>>>("object over null", nullptr, first, true);
}

TEST(MarkableObject, UpdateFormCallsTheActionBeforeMarking) {
    Probe probe;
    probe.SetDirtyFlags(0);
    std::string stored = "old";
    std::vector<std::string> calls;
    // In this form the action does the storing, and SetProperty reads `stored` just for the
    // comparison. An action that runs code of its own therefore still sees the bit unset.
    const auto update = [&](const std::string& value) {
        calls.push_back(value);
        EXPECT_FALSE(probe.IsDirty(4)) << "the bit is set after the action";
        stored = value;
    };

    // An equal value ends the call early: no action, no bit, and false as the answer.
    EXPECT_FALSE(probe.SetProperty(stored, std::string("old"), update, 4));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(probe.DirtyFlags(), 0);

    EXPECT_TRUE(probe.SetProperty(stored, std::string("new"), update, 4));
    EXPECT_EQ(calls, std::vector<std::string>{"new"});
    EXPECT_EQ(stored, "new");
    // Property 4 gives 1 << 4, which is 0b10000.
    EXPECT_EQ(probe.DirtyFlags(), 0b10000);
}

}  // namespace
