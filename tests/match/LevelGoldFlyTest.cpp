// The payout's gold fly in the shipped "Level" scene: one fly binder per payout cue on its
// result panel, bound to the HUD's cue, coin count and landing event; the fly manager.

#include <gtest/gtest.h>

#include <string>

#include "LevelSceneFixture.h"
#include "engine/scene/FindObjects.h"
#include "match/hud/MainMenuViewModelLevel.h"
#include "ui/binders/UIFlyItemBinder.h"
#include "ui/fly/UIItemFlyManager.h"

namespace match::testing {
namespace {

class LevelGoldFlyTest : public LevelSceneFixture {};

TEST_F(LevelGoldFlyTest, EachPayoutCueHasItsBinderOnItsResultPanelBoundToTheHud) {
    withHud = true;
    LoadLevel(5);
    MainMenuViewModelLevel* hud = MainMenuViewModelLevel::Instance();
    ASSERT_NE(hud, nullptr);
    engine::GameObject* canvas = nullptr;
    for (engine::GameObject* root : engine::SceneManager::Get().ActiveScene().GetRootGameObjects())
        if (root->Name() == "HudCanvas")
            canvas = root;
    ASSERT_NE(canvas, nullptr);
    // The result panels show by game state; shown here at once, their binders bind.
    for (const char* panel : {"Result", "Reward"})
        canvas->GetTransform().Find(panel)->GetGameObject().SetActive(true);
    Frame();

    struct Case {
        const char* path;
        std::shared_ptr<binding::BooleanEvent> cue;
        ui::TargetType type;
    };
    const Case cases[] = {
        {"Result/Plate/Reward/GoldFly", hud->GoldFlyTrigger(),
         ui::TargetType::LevelSuccessDoubleRewadGold},
        {"Result/Plate/Reward/GoldFly02", hud->GoldFlyTrigger02(),
         ui::TargetType::LevelSuccessRewardGold},
        {"Reward/Plate/Coins/GoldFly03", hud->GoldFlyTrigger03(),
         ui::TargetType::LevelSuccessDoubleRewadGold},
        {"Reward/Plate/Coins/GoldFly04", hud->GoldFlyTrigger04(),
         ui::TargetType::LevelSuccessRewardGold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Transform* node = canvas->GetTransform().Find(c.path);
        ASSERT_NE(node, nullptr);
        auto* binder = node->GetGameObject().GetComponent<ui::UIFlyItemBinder>();
        ASSERT_NE(binder, nullptr);
        EXPECT_EQ(binder->TriggerEvent(), c.cue);
        EXPECT_EQ(binder->AllFlyCompleteEvent(), hud->FlyGoldEvent());
        EXPECT_EQ(binder->Number(), hud->AwardValue());
        EXPECT_EQ(binder->targetType, c.type);
        ASSERT_TRUE(binder->prefab);
    }
    ui::UIItemFlyManager* manager = ui::UIItemFlyManager::Instance();
    ASSERT_NE(manager, nullptr);
    for (ui::TargetType type :
         {ui::TargetType::LevelSuccessRewardGold, ui::TargetType::LevelSuccessDoubleRewadGold})
        EXPECT_NE(manager->GetTarget(type, ""), nullptr);
    // (The panels shown out of their state log the HUD's own empty paths; none of ours.)
    for (const char* ours : {"UIFlyItemBinder", "UIItemFlyManager", "Failed to find DataContext"})
        EXPECT_FALSE(log_.Contains(engine::LogType::Error, ours)) << LogText();
}

}  // namespace
}  // namespace match::testing
