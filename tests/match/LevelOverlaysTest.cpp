// The world overlays of the shipped "Level" scene: the trains' name tags, the off-screen
// indicators and the emoticon templates, as the match content wires them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LevelSceneFixture.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FindObjects.h"
#include "match/RewardGold.h"
#include "match/overlays/EmoController.h"
#include "match/overlays/EnemyMonitorItem.h"
#include "match/overlays/EnemyPositionMonitor.h"
#include "match/overlays/NameItem.h"
#include "match/overlays/PlayerNameControl.h"
#include "match/overlays/UIFollow.h"

namespace match::testing {
namespace {

class LevelOverlaysTest : public LevelSceneFixture {
protected:
    // The anchor's screen point through the match camera against the tag's through the UI
    // camera: the tag sits over its train (within its half-unit lift).
    void ExpectTagsOverTheirTrains() {
        int tagged = 0;
        for (const auto& train : manager->trains()) {
            ASSERT_TRUE(train && train->trainHead);
            auto* follow = train->trainHead->GetGameObject().GetComponentInChildren<UIFollow>();
            ASSERT_NE(follow, nullptr) << train->PlayerName;
            ASSERT_TRUE(follow->target) << train->PlayerName << " has no tag";
            auto* item = follow->target->GetGameObject().GetComponent<NameItem>();
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->playerName->GetText(), train->PlayerName);
            const engine::Vector3 anchor =
                manager->gameCamera->WorldToScreenPoint(follow->GetTransform().Position());
            const engine::Vector3 tag =
                manager->uiCamera->WorldToScreenPoint(follow->target->Position());
            EXPECT_NEAR(tag.x, anchor.x, 1.0f) << train->PlayerName;
            EXPECT_NEAR(tag.y, anchor.y, 1.0f) << train->PlayerName;
            ++tagged;
        }
        EXPECT_EQ(tagged, 6);
    }

    // The lengths the shown indicators carry, sorted.
    static std::vector<std::string> ShownLengths(EnemyPositionMonitor& monitor) {
        std::vector<std::string> shown;
        for (const auto& item : monitor.instanceList)
            if (item && item->GetGameObject().ActiveInHierarchy() && item->Alpha() > 0)
                shown.push_back(item->amountLabel->GetText());
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    // The lengths of the enemies the match camera does not see, sorted.
    std::vector<std::string> OffScreenLengths() const {
        std::vector<std::string> lengths;
        for (const auto& train : manager->trains()) {
            if (train.Get() == manager->player.Get())
                continue;
            engine::Vector3 at = train->TargetPosition();
            at.y = 0;
            const engine::Vector3 v = manager->gameCamera->WorldToViewportPoint(at);
            if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1)
                lengths.push_back(std::to_string(train->FollowersAmount()));
        }
        std::sort(lengths.begin(), lengths.end());
        return lengths;
    }
};

TEST_F(LevelOverlaysTest, SixTagsFollowTheirTrainsAndOffScreenEnemiesGetIndicators) {
    LoadLevel(3);
    ASSERT_EQ(manager->trains().size(), 6u) << LogText();
    ExpectTagsOverTheirTrains();

    ASSERT_TRUE(manager->enemyPositionMonitor);
    auto* monitor =
        manager->enemyPositionMonitor->GetGameObject().GetComponent<EnemyPositionMonitor>();
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->TargetCount(), 5);
    Run();
    monitor->SetEnableMonitor(true);  // as the HUD does when the match starts
    Frame();                          // the first frame only evaluates
    EXPECT_TRUE(ShownLengths(*monitor).empty());
    bool sawIndicator = false;
    for (int i = 0; i < 90; ++i) {
        // One frame of lag: the indicators show the previous frame's evaluation.
        const std::vector<std::string> expected = OffScreenLengths();
        Frame();
        if (manager->gameState != TrainManager::GameState::Run)
            break;
        EXPECT_EQ(ShownLengths(*monitor), expected) << "frame " << i;
        sawIndicator = sawIndicator || !expected.empty();
    }
    EXPECT_TRUE(sawIndicator) << "no enemy left the screen";
    ExpectTagsOverTheirTrains();

    // Leaving Run the HUD switches the monitor off: no indicator shows again.
    manager->gameState = TrainManager::GameState::TimeOut;
    monitor->SetEnableMonitor(false);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(ShownLengths(*monitor).empty());
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u) << LogText();
}

TEST_F(LevelOverlaysTest, EveryOverlayTemplateLoadsCleanly) {
    engine::GameObject* tag = engine::Assets::LoadTemplate("Prefabs/ui/NameTag");
    ASSERT_NE(tag, nullptr) << LogText();
    auto* item = tag->GetComponent<NameItem>();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->playerName && item->trainStep && item->rank);
    EXPECT_EQ(item->trainStep->GetText(), "");
    EXPECT_FALSE(item->rank->GetGameObject().ActiveSelf());

    engine::GameObject* indicator = engine::Assets::LoadTemplate("Prefabs/ui/EnemyIndicator");
    ASSERT_NE(indicator, nullptr) << LogText();
    auto* monitorItem = indicator->GetComponent<EnemyMonitorItem>();
    ASSERT_NE(monitorItem, nullptr);
    ASSERT_TRUE(monitorItem->icon && monitorItem->arrow && monitorItem->amountLabel &&
                monitorItem->directionItem);
    EXPECT_EQ(monitorItem->arrow->GetTransform().Parent(), monitorItem->directionItem.Get());
    EXPECT_EQ(monitorItem->distance, 60.0f);
    ASSERT_EQ(monitorItem->configs.size(), 1u);
    EXPECT_EQ(monitorItem->configs[0].type, PositionMonitorTargetType::Enemy);
    EXPECT_TRUE(monitorItem->configs[0].icon && monitorItem->configs[0].arrow);

    for (const char* kind : {"Emo_RewardGold", "Emo_HitHead", "Emo_HitBody"}) {
        engine::GameObject* emo = engine::Assets::LoadTemplate(std::string("Prefabs/ui/") + kind);
        ASSERT_NE(emo, nullptr) << kind << "\n" << LogText();
        EXPECT_NE(emo->GetComponent<engine::Animator>(), nullptr) << kind;
        EXPECT_NE(emo->GetComponent<RewardGoldAnimCon>(), nullptr) << kind;
    }
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u) << LogText();
    EXPECT_EQ(log_.Count(engine::LogType::Warning), 0u) << LogText();
}

// A bubble shown in the scene removes itself when its clip's end event calls Hide.
TEST_F(LevelOverlaysTest, AnEmoticonsClipEndsByRemovingItsBubble) {
    LoadLevel(3);
    EmoController* emoticons = EmoController::Instance();
    ASSERT_NE(emoticons, nullptr);
    ASSERT_TRUE(emoticons->parentNode);
    const int before = emoticons->parentNode->ChildCount();
    emoticons->ShowSelf(*manager->player->trainHead, EmoType::HitBody, true);
    Frame();
    EXPECT_EQ(emoticons->parentNode->ChildCount(), before + 1);
    for (int i = 0; i < 40; ++i)  // 1.3 s, past the 0.8 s clip
        Frame();
    EXPECT_EQ(emoticons->parentNode->ChildCount(), before) << LogText();
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u) << LogText();
}

}  // namespace
}  // namespace match::testing
