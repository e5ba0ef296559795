/*
 * Checks how the fly manager builds its target entries, when Instance() finds it, and how it ends
 * the items it tracks. A test passes Manager the target types it wants and lets a frame go by
 * before it queries them. Items enter the container as they are created, and ClearFlyInstance
 * empties it in one call.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "FlyTestSupport.h"
#include "ui/fly/UIFlyItem.h"
#include "ui/fly/ViewFlyItem.h"

namespace {

using engine::GameObject;
using ui::TargetType;

class UIItemFlyManagerTest : public flytest::FlyFixture {};

TEST_F(UIItemFlyManagerTest, EntriesAreBuiltOnTheFirstFrameAndAMissingTypeThrows) {
    ui::UIItemFlyManager& manager = Manager({TargetType::GoldReward, TargetType::AdRewardGold});
    EXPECT_EQ(ui::UIItemFlyManager::Instance(), &manager);
    EXPECT_FALSE(manager.HasTarget(TargetType::GoldReward));  // not before its first frame
    Frame();
    EXPECT_TRUE(manager.HasTarget(TargetType::AdRewardGold));
    EXPECT_EQ(manager.GetTarget(TargetType::GoldReward, "ignored"), &wallet_->GetTransform());
    EXPECT_EQ(manager.GetTargetFx(TargetType::GoldReward, ""), nullptr);
    // A type without an entry throws instead of giving null, so HasTarget has to be asked first
    // where an entry may be absent.
    EXPECT_THROW(manager.GetTarget(TargetType::DailyRewardGold, ""), std::out_of_range);
    manager.GetGameObject().SetActive(false);
    // Emptied so that the warning found below can only come from the Instance() call in between.
    log_.Clear();
    EXPECT_EQ(ui::UIItemFlyManager::Instance(), nullptr);  // cleared when disabled
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "Can not find UIItemFlyManager instance"));
}

TEST_F(UIItemFlyManagerTest, TwoEntriesOfOneTypeFailTheSetUpAndLeaveNoEntries) {
    ui::UIItemFlyManager& manager = Manager({TargetType::GoldReward, TargetType::GoldReward});
    Frame();
    EXPECT_TRUE(log_.Contains(engine::LogType::Exception, "same key"));
    // Set-up takes all entries or none: the repeated type makes even the first GoldReward
    // unavailable.
    EXPECT_FALSE(manager.HasTarget(TargetType::GoldReward));
    Frame();  // the manager goes on
    EXPECT_EQ(ui::UIItemFlyManager::Instance(), &manager);
}

TEST_F(UIItemFlyManagerTest, ClearFlyInstanceEndsEveryTrackedItemAtOnce) {
    ui::UIItemFlyManager& manager = Manager();
    Frame();
    auto& icon = GameObject::CreateUI("Icon").AddComponent<ui::UIFlyItem>();
    engine::Ref<GameObject> iconObject(&icon.GetGameObject());
    GameObject& view = GameObject::CreateUI("View");
    auto& viewItem = view.AddComponent<ui::ViewFlyItem>();
    view.AddComponent<ui::UIFlyItem>();  // registers the view's object too
    engine::Ref<GameObject> viewObject(&view);
    int viewCompletions = 0;
    viewItem.CompleteAction = [&] { ++viewCompletions; };
    ASSERT_EQ(manager.CurrentActiveContainer().size(), 2u);
    manager.ClearFlyInstance();
    // The completion runs and the container empties within the call, while the objects get one
    // more frame to be destroyed.
    EXPECT_EQ(viewCompletions, 1);
    EXPECT_TRUE(manager.CurrentActiveContainer().empty());
    Frame();
    EXPECT_FALSE(iconObject);
    EXPECT_FALSE(viewObject);
}

}  // namespace
