// The payout's gold fly in the shipped "Level" scene: the fly manager and the four binders
// bound to the HUD's source, driven here by a stand-in of the HUD's view model.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelSceneFixture.h"
#include "binding/BindUtility.h"
#include "binding/BindableObject.h"
#include "binding/commands/BooleanEvent.h"
#include "binding/commands/VoidEvent.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/scene/FindObjects.h"
#include "ui/fly/UIFlyItem.h"
#include "ui/fly/UIItemFlyManager.h"

namespace match::testing {
namespace {

// What the gold fly reads of the HUD: the four cues, the coin count and the landing event.
class HudStandIn : public binding::BindableObject {
    DECLARE_PROPERTIES(HudStandIn, binding::BindableObject) {
        CORE_PROPERTY(GoldFlyTrigger);
        CORE_PROPERTY(GoldFlyTrigger02);
        CORE_PROPERTY(GoldFlyTrigger03);
        CORE_PROPERTY(GoldFlyTrigger04);
        CORE_READONLY_PROPERTY(AwardValue);
        CORE_PROPERTY(FlyGoldEvent);
    }
    BINDABLE_PROPERTY(std::shared_ptr<binding::BooleanEvent>, GoldFlyTrigger,
                      std::make_shared<binding::BooleanEvent>());
    BINDABLE_PROPERTY(std::shared_ptr<binding::BooleanEvent>, GoldFlyTrigger02,
                      std::make_shared<binding::BooleanEvent>());
    BINDABLE_PROPERTY(std::shared_ptr<binding::BooleanEvent>, GoldFlyTrigger03,
                      std::make_shared<binding::BooleanEvent>());
    BINDABLE_PROPERTY(std::shared_ptr<binding::BooleanEvent>, GoldFlyTrigger04,
                      std::make_shared<binding::BooleanEvent>());
    BINDABLE_PROPERTY(std::shared_ptr<binding::VoidEvent>, FlyGoldEvent,
                      std::make_shared<binding::VoidEvent>());

public:
    int32_t AwardValue() const { return 5; }
};

class LevelGoldFlyTest : public LevelSceneFixture {};

TEST_F(LevelGoldFlyTest, EachPayoutCueSendsFiveCoinsToTheGoldTargetAndRaisesFlyGoldEvent) {
    LoadLevel(5);
    auto hud = std::make_shared<HudStandIn>();
    binding::BindUtility::AddSource(core::ObjectHandle(hud), "MainMenuViewModelLevel");
    Frame();
    ui::UIItemFlyManager* manager = ui::UIItemFlyManager::Instance();
    ASSERT_NE(manager, nullptr);
    engine::Transform& items = *manager->flyItemParent;
    const engine::Vector3 target =
        manager->GetTarget(ui::TargetType::LevelSuccessRewardGold, "")->Position();
    int landed = 0;
    auto token = hud->FlyGoldEvent()->AddListener([&] { ++landed; });

    const std::shared_ptr<binding::BooleanEvent> cues[] = {
        hud->GoldFlyTrigger(), hud->GoldFlyTrigger02(), hud->GoldFlyTrigger03(),
        hud->GoldFlyTrigger04()};
    for (int cue = 0; cue < 4; ++cue) {
        SCOPED_TRACE(cue);
        cues[cue]->Invoke(true);
        ASSERT_EQ(items.ChildCount(), 5);
        std::vector<engine::Vector3> arrivals;
        for (engine::Transform* child : items.Children()) {
            auto* icon = child->GetGameObject().GetComponent<ui::UIFlyItem>();
            ASSERT_NE(icon, nullptr);
            auto land = icon->CompleteAction;
            icon->CompleteAction = [icon, land, &arrivals] {
                arrivals.push_back(icon->GetTransform().Position());
                land();
            };
        }
        for (int i = 0; i < 90; ++i)
            Frame();
        EXPECT_EQ(landed, cue + 1);
        ASSERT_EQ(arrivals.size(), 5u);
        for (const engine::Vector3& at : arrivals)
            EXPECT_EQ(at, target);
        EXPECT_EQ(items.ChildCount(), 0);
    }
    binding::BindUtility::RemoveSource(core::ObjectHandle(hud));
}

}  // namespace
}  // namespace match::testing
