#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "binding/BindableObject.h"
#include "binding/DataContext.h"
#include "binding/commands/BooleanEvent.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Random.h"
#include "ui/binders/UIFlyItemBinder.h"
#include "ui/fly/UIFlyItem.h"
#include "ui/fly/UIItemFlyManager.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class RewardScreen : public binding::BindableObject {
public:
    DECLARE_PROPERTIES(RewardScreen, binding::BindableObject) { CORE_PROPERTY(GoldFly); }
    BINDABLE_PROPERTY(std::shared_ptr<binding::BooleanEvent>, GoldFly,
                      std::make_shared<binding::BooleanEvent>());
};

// The shipped menu scene's fly manager, wallet and coin sound, with a payout binder placed
// in its canvas as a reward screen would place one.
class MainMenuFlyTest : public menustest::MenuUiFixture {
protected:
    void SetUp() override {
        MenuUiFixture::SetUp();
        engine::Random::InitState(11);
        ui::InstallUiShellHooks();
        ASSERT_TRUE(engine::SceneManager::Get().LoadScene("MainMenu"));
        Frame();
        manager_ = ui::UIItemFlyManager::Instance();
        ASSERT_NE(manager_, nullptr);
    }

    int FlyGoldPlays() const {
        int plays = 0;
        for (const engine::AudioEvent& event : engine::Audio::Headless()->Events())
            if (event.type == engine::AudioEventType::Play && event.source == "FlyGold")
                ++plays;
        return plays;
    }

    ui::UIItemFlyManager* manager_ = nullptr;
};

TEST_F(MainMenuFlyTest, AGoldPayoutSendsThreeCoinsIntoTheWalletEachWithTheCoinSound) {
    GameObject& payout = GameObject::CreateUI("Payout");
    payout.SetActive(false);
    payout.GetTransform().SetParent(&Find("Canvas").GetTransform(), false);
    auto screen = std::make_shared<RewardScreen>();
    payout.AddComponent<binding::DataContext>().SetSource(screen);
    auto& binder = payout.AddComponent<ui::UIFlyItemBinder>();
    binder.sourcePath = "GoldFly";
    binder.prefab = engine::Assets::LoadTemplate("Prefabs/ui/FlyGold");
    binder.targetType = ui::TargetType::GoldReward;
    binder.holdSpan = 0.1f;
    binder.positionRange = 40;
    binder.SetNumber(3);
    payout.SetActive(true);
    Frame();
    screen->GoldFly()->Invoke(true);

    GameObject& items = Find("FlyCanvas/FlyItems");
    ASSERT_EQ(items.GetTransform().ChildCount(), 3);
    std::vector<Vector3> arrivals;
    for (engine::Transform* child : items.GetTransform().Children()) {
        auto* icon = child->GetGameObject().GetComponent<ui::UIFlyItem>();
        ASSERT_NE(icon, nullptr);
        icon->SetIcon("Coin");  // the scene's icon converter knows the coin
        ASSERT_NE(icon->icon, nullptr);
        ASSERT_NE(icon->icon->GetSprite(), nullptr);
        EXPECT_EQ(icon->icon->GetSprite()->Name(), "Coin");
        auto landed = icon->CompleteAction;
        icon->CompleteAction = [icon, landed, &arrivals] {
            arrivals.push_back(icon->GetTransform().Position());
            landed();
        };
    }
    for (int i = 0; i < 90; ++i)
        Frame();
    const Vector3 wallet = Find("FlyCanvas/Wallet").GetTransform().Position();
    ASSERT_EQ(arrivals.size(), 3u);
    for (const Vector3& at : arrivals)
        EXPECT_EQ(at, wallet);
    EXPECT_EQ(items.GetTransform().ChildCount(), 0);
    EXPECT_EQ(FlyGoldPlays(), 3);
    EXPECT_TRUE(binder.FlyDone());
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

TEST_F(MainMenuFlyTest, OnlyTheGoldKindsRingTheCoinSound) {
    struct Case {
        ui::TargetType type;
        int plays;
    };
    for (Case c :
         {Case{ui::TargetType::GoldReward, 1}, Case{ui::TargetType::DailyRewardGold, 1},
          Case{ui::TargetType::AdRewardGold, 1}, Case{ui::TargetType::LevelSuccessRewardGold, 0},
          Case{ui::TargetType::LevelSuccessDoubleRewadGold, 0}}) {
        SCOPED_TRACE(engine::EnumToString(c.type));
        engine::Audio::Headless()->Clear();
        manager_->PlayFlyDoneAudio(c.type);
        Frame();
        EXPECT_EQ(FlyGoldPlays(), c.plays);
        EXPECT_TRUE(manager_->HasTarget(c.type));
        EXPECT_EQ(manager_->GetTarget(c.type, ""), &Find("FlyCanvas/Wallet").GetTransform());
    }
}

}  // namespace
