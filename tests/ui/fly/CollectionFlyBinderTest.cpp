/*
 * Runs CollectionFlyBinder against a screen built in code and checks when each card's view starts
 * to fly, which slot it aims at, and how the queue and slot index end up. Binder creates the
 * screen around the current model, Add grows the model's list, and Items reads the views back from
 * the container's children. Binder has to run before Items, which needs the container it creates.
 * Time moves only through Frame, mostly in steps of 0.01 s, against a flight of 1 s and a
 * flyNextTime of 0.3 s.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FlyTestSupport.h"
#include "binding/BindableObject.h"
#include "binding/DataContext.h"
#include "binding/collections/ObservableList.h"
#include "binding/views/ViewPool.h"
#include "binding/views/ViewPoolManager.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "ui/binders/CollectionFlyBinder.h"
#include "ui/fly/CollectionFlyItem.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using ui::CollectionFlyBinder;
using ui::CollectionFlyItem;

// The element type of the list. Add fills in Name, but no assertion reads it.
class Card : public binding::BindableObject {
public:
    DECLARE_PROPERTIES(Card, binding::BindableObject) { CORE_PROPERTY(Name); }
    BINDABLE_PROPERTY(std::string, Name);
};
using CardList = binding::ObservableList<std::shared_ptr<Card>>;

// The list exists from construction, so Add can use it without a null check. The binder finds it
// by the string "Rewards" in collectionPath, so a rename has to change both.
class Cards : public binding::BindableObject {
public:
    DECLARE_PROPERTIES(Cards, binding::BindableObject) { CORE_PROPERTY(Rewards); }
    BINDABLE_PROPERTY(std::shared_ptr<CardList>, Rewards, std::make_shared<CardList>());
};

// A reward screen: cards laid out at (0, 0) that fly into a row of slots 100 apart.
class CollectionFlyBinderTest : public flytest::FlyFixture {
protected:
    // With `pooled`, the views come from a view pool and go back to it when released.
    CollectionFlyBinder& Binder(bool useQueue, int slots, bool pooled = false) {
        GameObject& screen = GameObject::CreateUI("Rewards");
        // The model is taken as it is now; a test that wants a fresh one has to replace model_
        // before calling Binder.
        screen.AddComponent<binding::DataContext>().SetSource(model_);
        GameObject& row = GameObject::CreateUI("Slots");
        row.GetTransform().SetParent(&screen.GetTransform(), false);
        row.GetRectTransform()->SetSizeDelta({500, 100});
        auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
        for (int i = 0; i < slots; ++i) {
            GameObject& slot = GameObject::CreateUI("Slot " + std::to_string(i + 1));
            slot.GetTransform().SetParent(&row.GetTransform(), false);
            // Slots are appended, so a second call in one test needs slots_ cleared first, or the
            // new binder would also get the old slots.
            slots_.push_back(&slot);
        }
        GameObject& cardTemplate = GameObject::CreateUI("Card");
        cardTemplate.SetActive(false);
        // The binder reports an error for a template that lacks a data context, as the last test
        // shows.
        cardTemplate.AddComponent<binding::DataContext>();
        auto& item = cardTemplate.AddComponent<CollectionFlyItem>();
        item.duration = 1;
        // Shorter than the flight, so queued flights overlap: the next item starts about 0.3 s
        // after this one while this one still has 0.7 s to go.
        item.flyNextTime = 0.3f;
        container_ = &GameObject::CreateUI("Container");
        container_->GetTransform().SetParent(&screen.GetTransform(), false);

        if (pooled) {
            GameObject& pools = GameObject::Create("Pools");
            // Kept inactive until the pool is in the list, so the manager wakes with its pools
            // already set.
            pools.SetActive(false);
            auto& pool = GameObject::Create("CardPool").AddComponent<binding::ViewPool>();
            pool.itemPrefab = &cardTemplate;
            pool.poolCapacity = 8;
            pools.AddComponent<binding::ViewPoolManager>().pools.emplace_back(&pool);
            pools.SetActive(true);
        }

        GameObject& holder = GameObject::Create("CollectionFlyBinder");
        // Inactive while the fields are filled in, so the binder wakes with its whole
        // configuration.
        holder.SetActive(false);
        holder.GetTransform().SetParent(&screen.GetTransform(), false);
        auto& binder = holder.AddComponent<CollectionFlyBinder>();
        binder.usePool = pooled;
        binder.collectionPath = "Rewards";
        // The order matters: the card at index i is expected to fly to slots_[i].
        for (GameObject* slot : slots_)
            binder.flyConfig.emplace_back(&slot->GetTransform());
        binder.viewTemplate = &item;
        binder.container = &container_->GetTransform();
        binder.useQueue = useQueue;
        binder.layoutGroup = &layout;
        holder.SetActive(true);
        // Lets the woken binder start before the caller adds cards.
        Frame();
        return binder;
    }

    // Adds the cards one by one, so the list changes count times. Numbering restarts at 0 on each
    // call.
    void Add(int count) {
        for (int i = 0; i < count; ++i) {
            auto card = std::make_shared<Card>();
            card->SetName("card " + std::to_string(i));
            model_->Rewards()->Add(card);
        }
    }

    // Lists the views in child order, hidden ones included, which is how a test can look at items
    // still waiting in the queue.
    std::vector<CollectionFlyItem*> Items() const {
        std::vector<CollectionFlyItem*> items;
        for (engine::Transform* child : container_->GetTransform().Children())
            items.push_back(child->GetGameObject().GetComponent<CollectionFlyItem>());
        return items;
    }

    std::shared_ptr<Cards> model_ = std::make_shared<Cards>();
    std::vector<GameObject*> slots_;
    GameObject* container_ = nullptr;
};

// With flyNextTime at 0.3 s the three items start at about 0, 0.3 and 0.6 s, each aimed at the
// slot of its own index.
TEST_F(CollectionFlyBinderTest, QueuedItemsStartOneAfterAnotherOnFlyDownAndTheSlotsStartOver) {
    CollectionFlyBinder& binder = Binder(true, 5);
    Add(3);
    const std::vector<CollectionFlyItem*> items = Items();
    ASSERT_EQ(items.size(), 3u);
    for (CollectionFlyItem* item : items)
        EXPECT_FALSE(item->GetGameObject().ActiveSelf());  // waiting in the queue
    Frame(0.01);
    EXPECT_TRUE(items[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(items[0]->Curve().targetPosition, slots_[0]->GetTransform().Position());
    EXPECT_FALSE(items[1]->GetGameObject().ActiveSelf());
    // The second item has to stay hidden in every frame until the first reports FlyDown, and then
    // start within one more frame.
    while (!items[0]->FlyDown()) {
        EXPECT_FALSE(items[1]->GetGameObject().ActiveSelf());
        Frame(0.01);
    }
    Frame(0.01);
    EXPECT_TRUE(items[1]->GetGameObject().ActiveSelf());
    EXPECT_EQ(items[1]->Curve().targetPosition, slots_[1]->GetTransform().Position());
    EXPECT_FALSE(items[2]->GetGameObject().ActiveSelf());
    // One second covers the second item's wait of 0.3 s, the start of the third and the emptying
    // of the queue.
    for (int i = 0; i < 100; ++i)
        Frame(0.01);
    EXPECT_EQ(items[2]->Curve().targetPosition, slots_[2]->GetTransform().Position());
    EXPECT_EQ(binder.QueuedCount(), 0u);
    EXPECT_EQ(binder.CurrentIndex(), 0);  // the queue ran empty
}

// The second reward round reuses the first round's views from the pool: each item again
// holds up the next one for its flyNextTime, not for a single frame.
TEST_F(CollectionFlyBinderTest, PooledItemsOfALaterRoundWaitTheirFlyNextTimeAgain) {
    Binder(true, 5, true);
    Add(2);
    // 1.5 s is enough for the whole round: the second item starts at about 0.3 s and lands at
    // about 1.3 s.
    for (int i = 0; i < 150; ++i)
        Frame(0.01);
    const std::vector<CollectionFlyItem*> firstRound = Items();
    ASSERT_EQ(firstRound.size(), 2u);
    // The flag is still set when the view goes back to the pool. A reused view that kept it would
    // let the next item go after a single frame.
    EXPECT_TRUE(firstRound[1]->FlyDown());

    model_->Rewards()->Clear();  // back to the pool
    Add(2);
    const std::vector<CollectionFlyItem*> items = Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0] == firstRound[0] || items[0] == firstRound[1]);  // reused
    Frame(0.01);
    EXPECT_EQ(items[0]->FlyState(), CollectionFlyItem::FlyStateType::Flying);
    EXPECT_FALSE(items[0]->FlyDown());
    // Together with the frame above this makes 0.26 s, still short of 0.3 s. The ten frames after
    // the loop bring it to 0.36 s, past the wait.
    for (int i = 0; i < 25; ++i) {
        Frame(0.01);
        ASSERT_EQ(items[1]->FlyState(), CollectionFlyItem::FlyStateType::None) << "frame " << i;
    }
    for (int i = 0; i < 10; ++i)
        Frame(0.01);
    EXPECT_EQ(items[1]->FlyState(), CollectionFlyItem::FlyStateType::Flying);
    // Slot 1 again, not slot 3: the index started over for the second round.
    EXPECT_EQ(items[1]->Curve().targetPosition, slots_[1]->GetTransform().Position());
}

TEST_F(CollectionFlyBinderTest, WithoutAQueueTheSpareSlotsHideAndEveryItemFliesInOneFrame) {
    CollectionFlyBinder& binder = Binder(false, 5);
    Add(2);
    Frame(0.01);
    const std::vector<CollectionFlyItem*> items = Items();
    ASSERT_EQ(items.size(), 2u);
    // Both items are in flight after one frame, so neither waited for the other's flyNextTime.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(items[i]->GetGameObject().ActiveSelf());
        EXPECT_EQ(items[i]->FlyState(), CollectionFlyItem::FlyStateType::Flying);
        EXPECT_EQ(items[i]->Curve().targetPosition, slots_[i]->GetTransform().Position());
    }
    // Two cards leave slots 3 to 5 without an item, and those are the ones hidden.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(slots_[i]->ActiveSelf(), i < 2) << "slot " << i + 1;
    EXPECT_EQ(binder.QueuedCount(), 2u);  // kept until a view is released

    model_->Rewards()->Clear();  // releases the views: the queue empties
    EXPECT_EQ(binder.QueuedCount(), 0u);
    EXPECT_EQ(binder.CurrentIndex(), 0);
}

// Three cards meet two slots, so the card at index 2 has no target. It must still become visible,
// with or without the queue.
TEST_F(CollectionFlyBinderTest, AnItemBeyondTheLastSlotIsShownWhereItStandsWithAWarning) {
    for (bool useQueue : {false, true}) {
        SCOPED_TRACE(useQueue);
        slots_.clear();
        // A new model keeps the binder of the first pass, bound to the old one, from reacting to
        // the cards of the second.
        model_ = std::make_shared<Cards>();
        Binder(useQueue, 2);
        Add(3);
        // The queue reaches the third item only after two waits of 0.3 s, so 1 s is enough in both
        // modes.
        for (int i = 0; i < 100; ++i)
            Frame(0.01);
        const std::vector<CollectionFlyItem*> items = Items();
        ASSERT_EQ(items.size(), 3u);
        EXPECT_TRUE(items[2]->GetGameObject().ActiveSelf());
        EXPECT_EQ(items[2]->FlyState(), CollectionFlyItem::FlyStateType::None);
        EXPECT_EQ(items[2]->GetTransform().Position(), container_->GetTransform().Position());
        EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "no flyConfig slot 2"));
        // Cleared so that the second pass has to log its own warning.
        log_.Clear();
        model_->Rewards()->Clear();
    }
}

TEST_F(CollectionFlyBinderTest, ATemplateWithoutADataContextIsReported) {
    GameObject& holder = GameObject::Create("CollectionFlyBinder");
    holder.SetActive(false);
    auto& binder = holder.AddComponent<CollectionFlyBinder>();
    // The template is the only field set; the check needs no container, path or slots.
    binder.viewTemplate = &GameObject::CreateUI("Bare").AddComponent<CollectionFlyItem>();
    holder.SetActive(true);
    Frame();
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "ViewTemplate need IDataContext component"));
}

}  // namespace
