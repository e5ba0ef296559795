/*
 * Checks how bindable objects announce property changes, first on plain models held by shared
 * pointers and finally on an engine component. The usual path is a setter comparing the new value
 * with the stored one, storing it, then calling the subscribed handlers with the sender and the
 * property name. A journal subscribes like any other handler, so tests compare its recorded list
 * with the changes they made. Event dispatch and lookup of properties by name are tested directly
 * as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BindingTestTypes.h"
#include "binding/BindingEvent.h"
#include "core/reflection/ClassInfo.h"
#include "engine/EngineFixture.h"
#include "engine/object/GameObject.h"

using namespace binding;
using bindingtest::PlayerModel;

namespace {

// Records every notification as "name" ("<all>" for none) with its sender.
struct Journal {
    // Entry i here and entry i in senders come from the same notification, because the handler
    // pushes to both.
    std::vector<std::string> names;
    std::vector<core::Reflected*> senders;

    // The returned handler captures this journal by address, so the journal must stay in place and
    // outlive every notification sent to it.
    PropertyChangedHandler Handler() {
        return PropertyChangedHandler([this](core::Reflected* sender, PropertyName name) {
            senders.push_back(sender);
            names.push_back(name.IsNone() ? "<all>" : std::string(name.Text()));
        });
    }
};

TEST(BindableTest, SetPropertyRaisesOnlyForADifferentValueAfterStoringIt) {
    auto model = std::make_shared<PlayerModel>();
    Journal journal;
    // Starts at -1, a value the test never stores, so reading 5 later proves that the second
    // handler ran and saw the new amount.
    int32_t seenGold = -1;
    model->AddPropertyChanged(journal.Handler());
    model->AddPropertyChanged(
        PropertyChangedHandler([&](core::Reflected*, PropertyName) { seenGold = model->Gold(); }));

    EXPECT_TRUE(model->SetGold(5));
    EXPECT_EQ(seenGold, 5);  // stored before the subscribers ran
    EXPECT_FALSE(model->SetGold(5));
    EXPECT_TRUE(model->SetName("Ann"));
    EXPECT_FALSE(model->SetName("Ann"));
    // A fresh model already holds a ratio of 0.0, so this counts as no change and adds nothing to
    // the journal.
    EXPECT_FALSE(model->SetRatio(0.0));
    EXPECT_EQ(journal.names, (std::vector<std::string>{"Gold", "Name"}));
    // The cast makes both sides pointers to the same base part of the model, the form in which
    // handlers receive the sender.
    for (core::Reflected* sender : journal.senders)
        EXPECT_EQ(sender, static_cast<core::Reflected*>(model.get()));
}

// Three of the five calls change the pointer: the first wallet, a second wallet and null. The
// second wallet counts as a change although it is built just like the first, since contents are
// not compared.
TEST(BindableTest, SharedPointersCompareByIdentity) {
    auto model = std::make_shared<PlayerModel>();
    Journal journal;
    model->AddPropertyChanged(journal.Handler());
    auto wallet = std::make_shared<bindingtest::Wallet>();
    EXPECT_TRUE(model->SetMoney(wallet));
    EXPECT_FALSE(model->SetMoney(wallet));
    EXPECT_TRUE(model->SetMoney(std::make_shared<bindingtest::Wallet>()));
    EXPECT_TRUE(model->SetMoney(nullptr));
    EXPECT_FALSE(model->SetMoney(nullptr));
    EXPECT_EQ(journal.names.size(), 3u);
}

// The journal grows by the number of live subscriptions: two entries for gold 1, one more for gold
// 2 after one removal, and none for gold 3.
TEST(BindableTest, SubscriptionsCountTwiceAndRemoveOneAtATime) {
    auto model = std::make_shared<PlayerModel>();
    Journal journal;
    const PropertyChangedHandler handler = journal.Handler();
    model->AddPropertyChanged(handler);
    model->AddPropertyChanged(handler);
    model->AddPropertyChanged(nullptr);  // ignored
    model->SetGold(1);
    EXPECT_EQ(journal.names.size(), 2u);

    model->RemovePropertyChanged(handler);
    model->RemovePropertyChanged(nullptr);  // ignored
    model->SetGold(2);
    EXPECT_EQ(journal.names.size(), 3u);
    model->RemovePropertyChanged(handler);
    model->RemovePropertyChanged(handler);  // none left: nothing happens
    model->SetGold(3);
    EXPECT_EQ(journal.names.size(), 3u);
    EXPECT_EQ(model->SubscriberCount(), 0u);
}

TEST(BindableTest, NotifyAllCarriesNoName) {
    auto model = std::make_shared<PlayerModel>();
    Journal journal;
    model->AddPropertyChanged(journal.Handler());
    model->NotifyAllPropertiesChanged();
    // Raising a name by hand needs no stored value, so a computed property can be announced this
    // way.
    model->NotifyPropertyChanged("Rich");
    EXPECT_EQ(journal.names, (std::vector<std::string>{"<all>", "Rich"}));
}

TEST(BindableTest, DispatchReadsTheLiveListByIndex) {
    BindingEvent event;
    std::vector<std::string> calls;
    PropertyChangedHandler late([&](core::Reflected*, PropertyName) { calls.push_back("late"); });
    PropertyChangedHandler second(
        [&](core::Reflected*, PropertyName) { calls.push_back("second"); });
    PropertyChangedHandler third([&](core::Reflected*, PropertyName) { calls.push_back("third"); });
    PropertyChangedHandler first([&](core::Reflected*, PropertyName) {
        calls.push_back("first");
        // The size is 1 only in the very first call, because the push comes before the test, so
        // the late handler is added once.
        if (calls.size() == 1)
            event.Add(late);  // added during the dispatch: runs in it, after the others
    });
    event.Add(first);
    event.Add(second);
    event.Add(third);
    event.Invoke(nullptr, "X");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third", "late"}));

    // A callback that removes itself moves the later ones down: the next is skipped once.
    BindingEvent removing;
    calls.clear();
    // Declared before it is assigned so that the lambda can refer to it. When the lambda runs, the
    // variable already holds the handler that was added.
    PropertyChangedHandler self;
    self = PropertyChangedHandler([&](core::Reflected*, PropertyName) {
        calls.push_back("self");
        removing.Remove(self);
    });
    removing.Add(self);
    removing.Add(second);
    removing.Add(third);
    // At index 0 the list shrinks from self, second, third to second, third. Index 1 is then
    // third, which is why second is missing from this round.
    removing.Invoke(nullptr, "X");
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "third"}));
    calls.clear();
    removing.Invoke(nullptr, "X");
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "third"}));
}

// The second overload hands the value to an update action.
class Counter : public BindableObject {
public:
    // The current value is compared with the argument itself, not with what the action will store.
    // Set(2) differs from 0 and stores 20, so a following Set(20) finds equal values and returns
    // false without running the action.
    bool Set(int value) {
        return SetProperty(
            count_, value, [this](int v) { count_ = v * 10; }, "Count");
    }
    int count_ = 0;
};

TEST(BindableTest, SetPropertyWithAnUpdateAction) {
    auto counter = std::make_shared<Counter>();
    Journal journal;
    counter->AddPropertyChanged(journal.Handler());
    EXPECT_TRUE(counter->Set(2));
    EXPECT_EQ(counter->count_, 20);
    EXPECT_FALSE(counter->Set(20));
    EXPECT_EQ(journal.names, (std::vector<std::string>{"Count"}));
}

TEST(BindableTest, DeclaredPropertiesAreFoundByNameThroughTheBase) {
    auto model = std::make_shared<PlayerModel>();
    const core::ObjectHandle handle(model);
    const core::ClassInfo* type = handle.Class();
    ASSERT_NE(type, nullptr);
    const core::PropertyInfo* gold = type->FindProperty("Gold");
    ASSERT_NE(gold, nullptr);
    // The write goes through the property description, with the number wrapped in a generic value,
    // and must reach the same field as the typed setter.
    gold->SetValue(handle, core::Value(7));
    EXPECT_EQ(model->Gold(), 7);
    EXPECT_EQ(type->FindProperty("Rich")->CanWrite(), false);
    EXPECT_EQ(type->FindProperty("gold"), nullptr);  // exact names only
    // Through a base pointer the most-derived class still answers.
    const BindableObject* base = model.get();
    EXPECT_EQ(base->ReflectedClass(), type);
}

// Components live on game objects, so this test needs the engine set up around it, unlike the
// plain models above.
class BindableComponentTest : public engine::testing::EngineFixture {};

TEST_F(BindableComponentTest, ComponentsNotifyLikePlainObjects) {
    auto& go = engine::GameObject::Create("Shop");
    auto& shop = go.AddComponent<bindingtest::ShopViewModel>();
    Journal journal;
    shop.AddPropertyChanged(journal.Handler());
    EXPECT_TRUE(shop.SetTitle("Open"));
    EXPECT_FALSE(shop.SetTitle("Open"));
    EXPECT_EQ(journal.names, (std::vector<std::string>{"Title"}));
    EXPECT_EQ(journal.senders[0], static_cast<core::Reflected*>(&shop));
    EXPECT_NE(core::ObjectHandle(&shop).Class()->FindProperty("Title"), nullptr);
}

}  // namespace
