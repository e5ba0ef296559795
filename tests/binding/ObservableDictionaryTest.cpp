/*
 * Checks which notifications an observable dictionary raises, in what order, and what it holds
 * afterwards. The usual pattern is to seed a dictionary, attach a CollectionJournal with Follow,
 * make a change and compare journal.lines, in which a property name or a collection change takes
 * one string. A table of cases covers the order of notifications for ordinary changes. Separate
 * tests cover failed adds, muted notification, receivers that change the dictionary again, null
 * keys, and reading both directly and by reflection.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CollectionJournal.h"
#include "binding/ArgumentNullError.h"
#include "binding/collections/ObservableDictionary.h"

using namespace binding;
using bindingtest::CollectionJournal;
using Strings = std::vector<std::string>;

namespace {

using Dict = ObservableDictionary<std::string, int32_t>;

// A change that takes effect raises these four names, in this order, before its collection change;
// cases that must stay silent expect an empty list instead.
const Strings kNames = {"Count", "Item[]", "Keys", "Values"};

// Takes first by value, so the shared kNames stays as it is while rest is appended: Then(kNames,
// {"Reset"}) gives five lines, the four names and then Reset.
Strings Then(Strings first, const Strings& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// Lists entries in iteration order, so a comparison checks position as well as membership: setting
// a to 5 must give a=5, b=2, with the replaced entry still in front.
Strings Contents(const Dict& d) {
    Strings out;
    for (const auto& [key, value] : d)
        out.push_back(key + "=" + std::to_string(value));
    return out;
}

// One row of the table. Both lists are compared whole, so an extra notification fails a row just
// as a missing one does.
struct DictCase {
    const char* name;
    std::function<void(Dict&)> change;
    Strings raised;
    Strings after;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the struct's raw bytes.
void PrintTo(const DictCase& c, std::ostream* os) {
    *os << c.name;
}

class ObservableDictionaryOrderTest : public ::testing::TestWithParam<DictCase> {};

TEST_P(ObservableDictionaryOrderTest, RaisesTheFourNamesThenTheCollectionChange) {
    const DictCase& c = GetParam();
    auto dict = std::make_shared<Dict>();
    dict->Add("a", 1);
    dict->Add("b", 2);
    CollectionJournal journal;
    // Follows only after the two seeding adds; attached earlier, the journal would start with
    // their ten lines, five for each add.
    journal.Follow(*dict);
    c.change(*dict);
    EXPECT_EQ(journal.lines, c.raised);
    EXPECT_EQ(Contents(*dict), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ObservableDictionaryOrderTest,
    ::testing::Values(
        DictCase{"Add",
                 [](Dict& d) { d.Add("c", 3); },
                 Then(kNames, {"Add new=[[c, 3]]"}),
                 {"a=1", "b=2", "c=3"}},
        DictCase{"AddPair",
                 [](Dict& d) {
                     // The braces form a single key-value pair, so this reaches the one-argument
                     // Add; it must raise the same lines as Add(key, value).
                     d.Add({"c", 3});
                 },
                 Then(kNames, {"Add new=[[c, 3]]"}),
                 {"a=1", "b=2", "c=3"}},
        DictCase{"SetNewKey",
                 [](Dict& d) { d.Set("c", 3); },
                 Then(kNames, {"Add new=[[c, 3]]"}),
                 {"a=1", "b=2", "c=3"}},
        // The same value again: nothing at all, not even "Count".
        DictCase{"SetEqualValue", [](Dict& d) { d.Set("a", 1); }, {}, {"a=1", "b=2"}},
        DictCase{"SetOtherValue",
                 [](Dict& d) { d.Set("a", 5); },
                 Then(kNames, {"Replace new=[[a, 5]] old=[[a, 1]]"}),
                 {"a=5", "b=2"}},
        DictCase{"Remove",
                 [](Dict& d) { EXPECT_TRUE(d.Remove(std::string("a"))); },
                 Then(kNames, {"Remove old=[[a, 1]]"}),
                 {"b=2"}},
        DictCase{"RemoveAbsent",
                 [](Dict& d) { EXPECT_FALSE(d.Remove(std::string("z"))); },
                 {},
                 {"a=1", "b=2"}},
        DictCase{"RemovePair",
                 [](Dict& d) { EXPECT_TRUE(d.Remove(std::pair<std::string, int>("b", 2))); },
                 Then(kNames, {"Remove old=[[b, 2]]"}),
                 {"a=1"}},
        // A pair whose value differs is not the stored entry.
        DictCase{"RemovePairOtherValue",
                 [](Dict& d) { EXPECT_FALSE(d.Remove(std::pair<std::string, int>("b", 9))); },
                 {},
                 {"a=1", "b=2"}},
        DictCase{"Clear", [](Dict& d) { d.Clear(); }, Then(kNames, {"Reset"}), {}},
        DictCase{"ClearEmpty",
                 [](Dict& d) {
                     // This call alone accounts for the five expected lines; a second Reset would
                     // make ten.
                     d.Clear();
                     d.Clear();  // empty: nothing
                 },
                 Then(kNames, {"Reset"}),
                 {}},
        DictCase{"AddRange",
                 [](Dict& d) {
                     // Two items go in as one change: five lines with both pairs in a single Add
                     // record, in the order given, not five lines for each item.
                     d.AddRange(std::vector<std::pair<std::string, int32_t>>{{"d", 4}, {"c", 3}});
                 },
                 Then(kNames, {"Add new=[[d, 4],[c, 3]]"}),
                 {"a=1", "b=2", "d=4", "c=3"}},
        DictCase{"AddRangeNothing",
                 [](Dict& d) { d.AddRange(std::vector<std::pair<std::string, int32_t>>{}); },
                 {},
                 {"a=1", "b=2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A clash must be detected before anything is stored or raised. For AddRange that means checking
// the whole batch first, both against the dictionary and within itself, because the clash may sit
// behind items that would have been fine.
TEST(ObservableDictionaryTest, AFailedAddChangesNothingAndRaisesNothing) {
    auto dict = std::make_shared<Dict>();
    dict->Add("a", 1);
    dict->Add("b", 2);
    CollectionJournal journal;
    journal.Follow(*dict);
    try {
        dict->Add("a", 9);
        // Reached only if Add returns normally. Without it the test would pass when nothing is
        // thrown, as the message check sits in the catch block.
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added.");
    }
    // One clashing key among new ones: none of them is added.
    EXPECT_THROW(dict->AddRange(std::vector<std::pair<std::string, int32_t>>{{"c", 3}, {"b", 7}}),
                 std::invalid_argument);
    // A key repeated among the items clashes too.
    EXPECT_THROW(dict->AddRange(std::vector<std::pair<std::string, int32_t>>{{"c", 3}, {"c", 4}}),
                 std::invalid_argument);
    // Checked once after all three attempts, so a stray c=3 from either range or an a=9 from the
    // single add would show up here.
    EXPECT_EQ(Contents(*dict), (Strings{"a=1", "b=2"}));
    EXPECT_TRUE(journal.lines.empty());
}

TEST(ObservableDictionaryTest, AddRangeIntoAnEmptyDictionaryKeepsTheItemsOrder) {
    Dict::Map items;
    items.Add("z", 26);
    items.Add("m", 13);
    auto dict = std::make_shared<Dict>();
    dict->Add("x", 0);
    dict->Remove(std::string("x"));  // a freed slot: a fresh dictionary takes the items' order
    CollectionJournal journal;
    journal.Follow(*dict);
    dict->AddRange(&items);
    EXPECT_EQ(Contents(*dict), (Strings{"z=26", "m=13"}));
    // Only the last line is compared, since the four property names come before the record.
    EXPECT_EQ(journal.lines.back(), "Add new=[[z, 26],[m, 13]]");
    try {
        // The cast selects the overload that takes a map pointer. A null map is an error that
        // names the parameter, not an empty range.
        dict->AddRange(static_cast<const Dict::Map*>(nullptr));
        ADD_FAILURE();
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "items");
    }
}

// Muting holds back only the collection change: the add leaves four lines instead of five. Turning
// notification on again adds no line, so the withheld record is not replayed later.
TEST(ObservableDictionaryTest, WithoutNotifyingTheFourNamesStillCome) {
    auto dict = std::make_shared<Dict>();
    CollectionJournal journal;
    journal.Follow(*dict);
    dict->SetIsNotifying(false);
    dict->Add("a", 1);
    dict->SetIsNotifying(true);
    EXPECT_EQ(journal.lines, kNames);
}

TEST(ObservableDictionaryTest, APropertyReceiverAlreadySeesTheNewContents) {
    auto dict = std::make_shared<Dict>();
    // No count can be -1, so the test fails both when the receiver is never called and when it
    // still reads the old count of 0.
    int32_t seen = -1;
    dict->AddPropertyChanged(PropertyChangedHandler([&](core::Reflected*, PropertyName name) {
        if (name.Is("Count"))
            seen = dict->Count();
    }));
    dict->Add("a", 1);
    EXPECT_EQ(seen, 1);
}

// Changing a to 2 raises Count, Item[] and Keys; at Values the first receiver removes a, and that
// nested change raises its five lines before the journal hears the outer Values. The outer record
// still reports new 2 and old 1 although a is gone by then, so its contents must be fixed by the
// change and not read from the dictionary when it is raised.
TEST(ObservableDictionaryTest, TheRecordHoldsThisChangeWhateverReceiversDoFirst) {
    auto dict = std::make_shared<Dict>();
    dict->Add("a", 1);
    CollectionJournal journal;
    // A property receiver that changes the dictionary again before the record goes out.
    dict->AddPropertyChanged(PropertyChangedHandler([&](core::Reflected*, PropertyName name) {
        // The nested removal raises Values as well. By then a is gone, so the ContainsKey test
        // ends the recursion after one round.
        if (name.Is("Values") && dict->ContainsKey("a"))
            dict->Remove(std::string("a"));
    }));
    // Must come after the receiver is added: the expected lines rely on the receiver acting on
    // Values before the journal writes it down.
    journal.Follow(*dict);
    dict->Set("a", 2);
    EXPECT_EQ(journal.lines, (Strings{"Count", "Item[]", "Keys",            // the set
                                      "Count", "Item[]", "Keys", "Values",  // the removal
                                      "Remove old=[[a, 2]]", "Values",      // the set
                                      "Replace new=[[a, 2]] old=[[a, 1]]"}));
}

TEST(ObservableDictionaryTest, NullKeysAreRefused) {
    // Uses shared_ptr as the key type because a std::string key has no null state to refuse.
    ObservableDictionary<std::shared_ptr<int>, int> dict;
    for (auto attempt : std::vector<std::function<void()>>{
             [&] { dict.Add(nullptr, 1); }, [&] { dict.Set(nullptr, 1); },
             [&] { dict.Remove(std::shared_ptr<int>()); }}) {
        try {
            attempt();
            ADD_FAILURE();
        } catch (const ArgumentNullError& e) {
            EXPECT_EQ(e.ParamName(), "key");
        }
    }
}

TEST(ObservableDictionaryTest, ReadsAndBindableProperties) {
    auto dict = std::make_shared<Dict>();
    dict->Add("b", 2);
    dict->Add("a", 1);
    EXPECT_EQ(dict->At("a"), 1);
    EXPECT_THROW((void)dict->At("z"), std::out_of_range);
    int32_t value = 0;
    EXPECT_TRUE(dict->TryGetValue("b", value));
    EXPECT_EQ(value, 2);
    // A pair counts as contained only when key and value both match, the same rule that Remove
    // applies to a pair.
    EXPECT_TRUE(dict->Contains({"a", 1}));
    EXPECT_FALSE(dict->Contains({"a", 2}));

    const core::ObjectHandle handle(dict);
    const core::ClassInfo* type = handle.Class();
    // Stops the test here, because the following lines dereference type.
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->FindProperty("Count")->GetValue(handle), core::Value(2));
    // Held in a local so the list stays alive while Items reads it through the raw pointer. Keys
    // and Values must follow the same insertion order, b before a, so that position 0 is b in one
    // and 2 in the other.
    auto keys = core::FromValue<std::shared_ptr<const IValueList>>(
        type->FindProperty("Keys")->GetValue(handle));
    EXPECT_EQ(CollectionJournal::Items(keys.get()), "[b,a]");
    auto values = core::FromValue<std::shared_ptr<const IValueList>>(
        type->FindProperty("Values")->GetValue(handle));
    EXPECT_EQ(CollectionJournal::Items(values.get()), "[2,1]");
}

TEST(ObservableDictionaryTest, ChangeRecordsCarryTypedPairs) {
    auto dict = std::make_shared<Dict>();
    CollectionJournal journal;
    journal.Follow(*dict);
    dict->Add("gold", 5);
    ASSERT_TRUE(journal.last);
    const KeyValuePair* pair = PairOf(journal.last->NewItems()->ItemAt(0));
    ASSERT_NE(pair, nullptr);
    // The outer parentheses keep the commas in the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((pair->As<std::string, int32_t>()), (std::pair<std::string, int32_t>("gold", 5)));
}

}  // namespace
