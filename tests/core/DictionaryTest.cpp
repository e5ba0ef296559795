/*
 * Checks that core::Dictionary enumerates by slot and not by hash, in an order that can be
 * predicted: a new key takes the slot freed last, or is appended when none is free. KeysOf and
 * ValuesOf copy an enumeration into a vector, so that a whole order can be compared at once. The
 * order survives growth and copying, while Clear starts it afresh. Further tests cover lookups,
 * error messages, the version counter and custom hashing.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/Dictionary.h"

namespace {

using core::Dictionary;

template <class K, class V>
std::vector<K> KeysOf(const Dictionary<K, V>& d) {
    std::vector<K> keys;
    for (const K& key : d.Keys())
        keys.push_back(key);
    return keys;
}

template <class K, class V>
std::vector<V> ValuesOf(const Dictionary<K, V>& d) {
    std::vector<V> values;
    for (const V& value : d.Values())
        values.push_back(value);
    return values;
}

TEST(Dictionary, NewKeysTakeFreedSlotsMostRecentlyFreedFirst) {
    Dictionary<std::string, int> d;
    // Values number the letters from a = 1, so a value that strayed from its key would show.
    for (const char* key : {"a", "b", "c", "d", "e"})
        d.Add(key, key[0] - 'a' + 1);
    // Leaves the slots as a, free, c, free, e, with d's slot freed last.
    EXPECT_TRUE(d.Remove("b"));
    EXPECT_TRUE(d.Remove("d"));
    d.Add("f", 6);  // takes d's slot
    d.Add("g", 7);  // takes b's slot
    d.Add("h", 8);  // no free slot left: appended

    const std::vector<std::string> expectedKeys{"a", "g", "c", "f", "e", "h"};
    EXPECT_EQ(KeysOf(d), expectedKeys);
    EXPECT_EQ(ValuesOf(d), (std::vector<int>{1, 7, 3, 6, 5, 8}));
    std::vector<std::string> entryKeys;
    for (const auto& [key, value] : d)
        entryKeys.push_back(key);
    EXPECT_EQ(entryKeys, expectedKeys);
    EXPECT_EQ(d.Count(), 6);
}

TEST(Dictionary, ClearStartsAFreshOrder) {
    Dictionary<std::string, int> d;
    for (const char* key : {"a", "b", "c"})
        d.Add(key, 0);
    // Frees a slot before the Clear, to show that earlier removals have no effect on the order of
    // the keys added after it.
    d.Remove("a");
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
    d.Add("x", 1);
    d.Add("y", 2);
    d.Add("z", 3);
    EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_FALSE(d.ContainsKey("b"));
}

TEST(Dictionary, SetOverwritesInPlaceAndAppendsNewKeys) {
    Dictionary<std::string, int> d;
    d.Set("a", 1);
    d.Set("b", 2);
    // Overwriting keeps the key in its slot, so a stays ahead of b.
    d.Set("a", 10);
    EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d.At("a"), 10);
    EXPECT_EQ(d.Count(), 2);
}

TEST(Dictionary, ErrorsCarryTheirMessages) {
    Dictionary<int, int> d;
    d.Add(1, 1);
    try {
        d.Add(1, 2);
        // FAIL records the failure and returns from the test; it is reached when Add accepts the
        // duplicate.
        FAIL() << "duplicate key accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added.");
    }
    EXPECT_EQ(d.At(1), 1);  // unchanged by the failed Add
    EXPECT_FALSE(d.TryAdd(1, 3));
    try {
        (void)d.At(2);
        FAIL() << "missing key found";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "The given key was not present in the dictionary.");
    }
}

TEST(Dictionary, Lookups) {
    Dictionary<int, std::string> d;
    d.Add(7, "seven");
    std::string out = "untouched";
    // A failed lookup returns false and leaves the output variable as it was.
    EXPECT_FALSE(d.TryGetValue(8, out));
    EXPECT_EQ(out, "untouched");
    EXPECT_TRUE(d.TryGetValue(7, out));
    EXPECT_EQ(out, "seven");
    // Find points at the stored value itself, so the write below changes the dictionary. A missing
    // key gives null.
    ASSERT_NE(d.Find(7), nullptr);
    *d.Find(7) = "SEVEN";
    EXPECT_EQ(std::as_const(d).At(7), "SEVEN");
    EXPECT_EQ(d.Find(8), nullptr);
    EXPECT_TRUE(d.ContainsValue("SEVEN"));
    EXPECT_FALSE(d.ContainsValue("seven"));
    EXPECT_FALSE(d.Remove(8));
}

TEST(Dictionary, VersionChangesOnEveryMutationOnly) {
    Dictionary<int, int> d;
    uint64_t last = d.Version();
    // Moves the baseline on every call, so each answer covers just the operations since the one
    // before.
    auto changed = [&] {
        const bool result = d.Version() != last;
        last = d.Version();
        return result;
    };
    d.Add(1, 1);
    EXPECT_TRUE(changed());
    d.Set(1, 2);
    EXPECT_TRUE(changed());
    d.Set(2, 2);
    EXPECT_TRUE(changed());
    d.Remove(1);
    EXPECT_TRUE(changed());
    d.Clear();
    EXPECT_TRUE(changed());

    d.Add(3, 3);
    // The Add above changed the version, so a new baseline is needed. Removing an absent key,
    // looking up and a refused TryAdd must leave it alone.
    last = d.Version();
    d.Remove(5);
    (void)d.ContainsKey(3);
    (void)d.Find(3);
    EXPECT_FALSE(d.TryAdd(3, 4));
    EXPECT_FALSE(changed());
}

TEST(Dictionary, GrowingKeepsOrderAndFreeSlots) {
    Dictionary<int, int> d;
    for (int i = 0; i < 1000; ++i)
        d.Add(i * 1024, i);  // keys sharing their low bits
    // Frees the even slots from 0 up to 998, so 998 is the first to be reused.
    for (int i = 0; i < 1000; i += 2)
        d.Remove(i * 1024);
    for (int i = 0; i < 600; ++i)
        d.Add(-i - 1, i);  // 500 reuse slots, 100 are appended

    EXPECT_EQ(d.Count(), 1100);
    for (int i = 1; i < 1000; i += 2)
        EXPECT_EQ(d.At(i * 1024), i);
    // No slot is free by now, so a position in this list is also a slot number.
    std::vector<int> keys = KeysOf(d);
    // The last freed slot (key 998 * 1024) was taken first, by key -1.
    EXPECT_EQ(keys[998], -1);
    // Key -500 is the 500th new key and takes slot 0, freed first. Key -501 finds nothing free and
    // goes to slot 1000, behind the original thousand.
    EXPECT_EQ(keys[0], -500);
    EXPECT_EQ(keys[999], 999 * 1024);
    EXPECT_EQ(keys[1000], -501);
    EXPECT_EQ(keys.back(), -600);
}

// Keys that compare equal must hash alike, hence the lowering before hashing. The cast to unsigned
// char is needed because tolower is undefined for negative values other than EOF.
struct CaseInsensitiveHash {
    std::size_t operator()(const std::string& s) const {
        std::string lower;
        for (char c : s)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return std::hash<std::string>{}(lower);
    }
};
struct CaseInsensitiveEqual {
    bool operator()(const std::string& a, const std::string& b) const {
        // The size test has to come first: std::equal takes its length from a and would read past
        // the end of a shorter b.
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    }
};

TEST(Dictionary, CustomHashAndEquality) {
    Dictionary<std::string, int, CaseInsensitiveHash, CaseInsensitiveEqual> d;
    d.Add("Gold", 1);
    EXPECT_TRUE(d.ContainsKey("GOLD"));
    EXPECT_THROW(d.Add("gold", 2), std::invalid_argument);
}

TEST(Dictionary, CopiesAreIndependentAndKeepOrder) {
    Dictionary<std::string, int> d;
    for (const char* key : {"a", "b", "c"})
        d.Add(key, 1);
    // Leaves a free slot behind, to show that a copy takes over free slots as well as entries.
    d.Remove("a");
    Dictionary<std::string, int> copy = d;
    copy.Add("z", 2);  // reuses a's slot in the copy only
    EXPECT_EQ(KeysOf(copy), (std::vector<std::string>{"z", "b", "c"}));
    EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"b", "c"}));
    d = copy;
    EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"z", "b", "c"}));
}

}  // namespace
