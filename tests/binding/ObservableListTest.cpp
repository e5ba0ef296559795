/*
 * Checks the notifications of an observable list, where the collection change comes first and
 * "Count" second, even for a sort or a replacement that leaves the length alone. A table runs
 * changes on a list of 3, 1, 2 with a CollectionJournal attached and compares both the lines and
 * the resulting contents. Further tests cover muted notification, untyped access through
 * core::Value, index and range errors, and the actions a change record accepts. The last one ties
 * the list to a Binding that follows its Count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BindingTestTypes.h"
#include "CollectionJournal.h"
#include "binding/Binding.h"
#include "binding/collections/ObservableList.h"
#include "engine/system/LogCapture.h"

using namespace binding;
using bindingtest::CollectionJournal;
using Strings = std::vector<std::string>;

namespace {

using List = ObservableList<int32_t>;

// Each row gets a newly built list, so rows cannot affect one another. Some of the lambdas also
// check the return value of the call they make.
struct ListCase {
    const char* name;
    std::function<void(List&)> change;
    Strings raised;  // in order
    Strings after;   // contents afterwards
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class ObservableListOrderTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ObservableListOrderTest, RaisesTheCollectionChangeThenCount) {
    const ListCase& c = GetParam();
    auto list = std::make_shared<List>(std::vector<int32_t>{3, 1, 2});
    CollectionJournal journal;
    journal.Follow(*list);
    c.change(*list);
    EXPECT_EQ(journal.lines, c.raised);
    Strings contents;
    // Iterates the list itself rather than trusting the journal, so a correct record over wrong
    // contents still fails.
    for (int32_t v : *list)
        contents.push_back(std::to_string(v));
    EXPECT_EQ(contents, c.after);
}

// Two rows need a word. The comparison b - a is negative when a is larger, so it sorts in
// descending order to 3, 2, 1. AddValue returns the index of the new item, which is 3 because
// three items are already there.
INSTANTIATE_TEST_SUITE_P(
    Changes, ObservableListOrderTest,
    ::testing::Values(
        ListCase{"Add", [](List& l) { l.Add(7); }, {"Add new=[7]", "Count"}, {"3", "1", "2", "7"}},
        ListCase{"AddRange",
                 [](List& l) {
                     // Both items travel in one Add record followed by one Count, not a pair of
                     // lines per item.
                     l.AddRange(std::vector<int32_t>{8, 9});
                 },
                 {"Add new=[8,9]", "Count"},
                 {"3", "1", "2", "8", "9"}},
        // An insert at the front reads exactly like an append: no index.
        ListCase{"InsertAtFront",
                 [](List& l) { l.Insert(0, 7); },
                 {"Add new=[7]", "Count"},
                 {"7", "3", "1", "2"}},
        ListCase{
            "RemoveAt", [](List& l) { l.RemoveAt(1); }, {"Remove old=[1]", "Count"}, {"3", "2"}},
        ListCase{"RemovePresent",
                 [](List& l) { EXPECT_TRUE(l.Remove(2)); },
                 {"Remove old=[2]", "Count"},
                 {"3", "1"}},
        // Absent: false, and still a Remove change and "Count".
        ListCase{"RemoveAbsent",
                 [](List& l) { EXPECT_FALSE(l.Remove(9)); },
                 {"Remove old=[9]", "Count"},
                 {"3", "1", "2"}},
        ListCase{"RemoveRange",
                 [](List& l) { l.RemoveRange(0, 2); },
                 {"Remove old=[3,1]", "Count"},
                 {"2"}},
        ListCase{"Replace",
                 [](List& l) { l.Set(0, 5); },
                 {"Replace new=[5] old=[3]", "Count"},
                 {"5", "1", "2"}},
        ListCase{"Clear", [](List& l) { l.Clear(); }, {"Reset", "Count"}, {}},
        ListCase{"ClearTwice",
                 [](List& l) {
                     // Unlike the dictionary, where clearing an empty collection is silent, the
                     // list raises Reset and Count for both calls, giving four lines.
                     l.Clear();
                     l.Clear();
                 },
                 {"Reset", "Count", "Reset", "Count"},
                 {}},
        ListCase{"Sort", [](List& l) { l.Sort(); }, {"Move new=[1,2,3]", "Count"}, {"1", "2", "3"}},
        ListCase{"SortByComparison",
                 [](List& l) { l.Sort([](int a, int b) { return b - a; }); },
                 {"Move new=[3,2,1]", "Count"},
                 {"3", "2", "1"}},
        ListCase{"NotifyMove",
                 [](List& l) { l.NotifyCollectionMove(); },
                 {"Move new=[3,1,2]", "Count"},
                 {"3", "1", "2"}},
        ListCase{"NotifyReset",
                 [](List& l) { l.NotifyCollectionReset(); },
                 {"Reset", "Count"},
                 {"3", "1", "2"}},
        ListCase{"Untyped",
                 [](List& l) { EXPECT_EQ(l.AddValue(core::Value(4)), 3); },
                 {"Add new=[4]", "Count"},
                 {"3", "1", "2", "4"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObservableListTest, AMoveCarriesTheLiveListItself) {
    auto list = std::make_shared<List>(std::vector<int32_t>{2, 1});
    CollectionJournal journal;
    journal.Follow(*list);
    list->Sort();
    ASSERT_TRUE(journal.last);
    // Compares identity, not contents. The cast turns the list pointer into the interface pointer
    // that the record exposes, so both sides address the same base.
    EXPECT_EQ(journal.last->NewItems().get(), static_cast<const IValueList*>(list.get()));
    list->Add(0);  // the record shows the list as it is now
    EXPECT_EQ(CollectionJournal::Items(journal.last->NewItems().get()), "[0]");
}

// Each muted change still raises Count, so bindings to the length stay current, while the
// collection changes of that period are lost for good.
TEST(ObservableListTest, WithoutNotifyingOnlyCountIsRaisedAndNothingIsReplayed) {
    auto list = std::make_shared<List>();
    CollectionJournal journal;
    journal.Follow(*list);
    list->SetIsNotifying(false);
    list->Add(1);
    list->Clear();
    list->SetIsNotifying(true);
    EXPECT_EQ(journal.lines, (Strings{"Count", "Count"}));
    list->Add(2);
    // Two muted Counts, plus the Add record and its Count, make four; a replayed record would push
    // the total higher.
    EXPECT_EQ(journal.lines.size(), 4u);
}

// The argument may refer to the very slot being erased. After the erase that slot holds b, so a
// record built from the argument too late would report b instead of a.
TEST(ObservableListTest, RemovingAnItemOfTheListItselfReportsThatItem) {
    auto list =
        std::make_shared<ObservableList<std::string>>(std::vector<std::string>{"a", "b", "c"});
    CollectionJournal journal;
    journal.Follow(*list);
    list->Remove((*list)[0]);
    EXPECT_EQ(journal.lines[0], "Remove old=[a]");
}

TEST(ObservableListTest, UntypedAccessAndErrors) {
    auto list = std::make_shared<List>(std::vector<int32_t>{1, 2});
    // No conversion is attempted for a mismatched value: text and bool are both refused for an int
    // list, and the contents stay 1, 2.
    EXPECT_THROW(list->AddValue(core::Value("text")), std::invalid_argument);
    EXPECT_THROW(list->SetValueAt(0, core::Value(true)), std::invalid_argument);
    list->InsertValue(0, core::Value());  // empty is the zero value
    EXPECT_EQ((*list)[0], 0);
    EXPECT_TRUE(list->ContainsValue(core::Value(2)));
    // Lookups with the wrong type are not errors, unlike writes: they answer false or -1, and the
    // text 2 does not match the number 2.
    EXPECT_FALSE(list->ContainsValue(core::Value("2")));
    EXPECT_EQ(list->IndexOfValue(core::Value("x")), -1);
    CollectionJournal journal;
    // Attached after the successful InsertValue, so the lines can stay empty to the end. From here
    // on the list holds 0, 1, 2.
    journal.Follow(*list);
    // This differs from the typed Remove, which raises a Remove change and Count even for an
    // absent int.
    list->RemoveValue(core::Value("x"));  // not an int: nothing at all
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(list->ItemAt(2), core::Value(2));

    // With three items the last valid index is 2, so 3 is already out of range here.
    EXPECT_THROW(list->RemoveAt(3), std::out_of_range);
    EXPECT_THROW(list->Insert(5, 1), std::out_of_range);
    // Start 2 is a valid index, but 2 + 2 = 4 runs past the three items. That is reported as
    // invalid_argument, while a bad index by itself gives out_of_range.
    EXPECT_THROW(list->RemoveRange(2, 2), std::invalid_argument);
    EXPECT_THROW((void)list->GetRange(-1, 1), std::out_of_range);
    EXPECT_EQ(list->GetRange(1, 2), (std::vector<int32_t>{1, 2}));
    std::vector<int32_t> array(4);
    // Fills slots 1 to 3 and leaves slot 0 untouched. Starting at 2 would need five slots, so the
    // call with the four-slot array must throw.
    list->CopyTo(array, 1);
    EXPECT_EQ(array, (std::vector<int32_t>{0, 0, 1, 2}));
    EXPECT_THROW(list->CopyTo(array, 2), std::invalid_argument);
    EXPECT_TRUE(journal.lines.empty());  // reading and failed changes raise nothing
}

TEST(ObservableListTest, ChangeRecordsRefuseActionsTheyCannotCarry) {
    using A = NotifyCollectionChangedAction;
    struct Bad {
        std::function<void()> make;
        const char* message;
    };
    // What a record accepts depends on the constructor used: an action alone must be Reset, an
    // action with one item or list refuses Replace, Move and Reset in these rows, and an action
    // with a new and an old item must be Replace.
    const Bad cases[] = {
        {[] { NotifyCollectionChangedEventArgs e(A::Add); }, "Only support Reset"},
        {[] { NotifyCollectionChangedEventArgs e(A::Replace, core::Value(1)); },
         "Unhandled action Replace"},
        {[] { NotifyCollectionChangedEventArgs e(A::Move, core::Value(1)); },
         "Unhandled action Move"},
        {[] { NotifyCollectionChangedEventArgs e(A::Reset, std::make_shared<const ValueList>()); },
         "Unhandled action Reset"},
        {[] { NotifyCollectionChangedEventArgs e(A::Add, core::Value(1), core::Value(2)); },
         "Only support Replace action"},
    };
    for (const Bad& c : cases) {
        try {
            c.make();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    const auto list = std::make_shared<const ValueList>(std::vector<core::Value>{1, 2});
    NotifyCollectionChangedEventArgs removed(A::Remove, list);
    EXPECT_EQ(removed.OldItems(), list);  // the list itself, not a copy
    // A Remove record fills only the old side. The new side is null, not an empty list, so readers
    // have to check it before use.
    EXPECT_EQ(removed.NewItems(), nullptr);
}

// Runs the whole path from a list change through its Count notification into a bound property:
// Gold goes from 1 to 3 when two items are added, then to 0 on Clear.
TEST(ObservableListTest, ABindingFollowsCount) {
    engine::LogCapture log;
    auto list = std::make_shared<List>(std::vector<int32_t>{1});
    auto shown = std::make_shared<bindingtest::Wallet>();
    auto binding = std::make_shared<Binding>("Count", core::ObjectHandle(shown), "Gold");
    binding->Bind(list);
    // Bind copies the current Count straight away; no change has been raised at this point.
    EXPECT_EQ(shown->Gold(), 1);
    list->AddRange({2, 3});
    EXPECT_EQ(shown->Gold(), 3);
    list->Clear();
    EXPECT_EQ(shown->Gold(), 0);
    // The capture was opened before the binding was created, so this covers its construction, the
    // bind and both updates.
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
