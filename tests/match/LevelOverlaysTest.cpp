// The world overlays of the shipped "Level" scene: the trains' name tags, the off-screen
// indicators and the emoticon templates, as the match content wires them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "LevelSceneFixture.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/Screen.h"
#include "engine/ui/Text.h"
#include "match/RewardGold.h"
#include "match/TrainChildFollow.h"
#include "match/TrainHead.h"
#include "match/overlays/EmoController.h"
#include "match/overlays/EnemyMonitorItem.h"
#include "match/overlays/EnemyPositionMonitor.h"
#include "match/overlays/FollowPlayer.h"
#include "match/overlays/NameItem.h"
#include "match/overlays/PlayerNameControl.h"
#include "match/overlays/UIFollow.h"

namespace match::testing {
namespace {

class LevelOverlaysTest : public LevelSceneFixture {
protected:
    void TearDown() override {
        LevelSceneFixture::TearDown();
        engine::Screen::ResetForTests();
    }

    static UIFollow* AnchorOf(const Train& train) {
        return train.trainHead ? train.trainHead->GetGameObject().GetComponentInChildren<UIFollow>()
                               : nullptr;
    }
    static NameItem* TagOf(const Train& train) {
        UIFollow* follow = AnchorOf(train);
        return follow && follow->target ? follow->target->GetGameObject().GetComponent<NameItem>()
                                        : nullptr;
    }
    // The names whose tags wear the crown.
    std::vector<std::string> Crowned() const {
        std::vector<std::string> crowned;
        for (const auto& train : manager->trains())
            if (NameItem* tag = TagOf(*train); tag && tag->rank->GetGameObject().ActiveSelf())
                crowned.push_back(train->PlayerName);
        return crowned;
    }

    // The anchor's screen point through the match camera against the tag's through the UI
    // camera: the tag sits over its train (within its half-unit lift).
    void ExpectTagsOverTheirTrains() {
        int tagged = 0;
        for (const auto& train : manager->trains()) {
            ASSERT_TRUE(train && train->trainHead);
            auto* follow = AnchorOf(*train);
            ASSERT_NE(follow, nullptr) << train->PlayerName;
            ASSERT_TRUE(follow->target) << train->PlayerName << " has no tag";
            auto* item = TagOf(*train);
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

// At two screen sizes the tags sit over their anchors through both cameras while the trains
// run, and keep the depth they were given.
TEST_F(LevelOverlaysTest, TagsFollowTheirAnchorsAtTwoScreenSizesKeepingTheirDepth) {
    bool first = true;
    for (const auto& [width, height] : {std::pair{750, 1334}, std::pair{1242, 2688}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        if (!std::exchange(first, false))
            Restart();
        engine::Screen::SetResolution(width, height);
        LoadLevel(5);
        ASSERT_EQ(manager->trains().size(), 6u) << LogText();
        std::vector<float> depths;
        for (const auto& train : manager->trains()) {
            ASSERT_NE(TagOf(*train), nullptr);
            depths.push_back(TagOf(*train)->GetTransform().Position().z);
        }
        Run();
        for (int i = 0; i < 45; ++i)
            Frame();
        ExpectTagsOverTheirTrains();
        size_t i = 0;
        for (const auto& train : manager->trains())
            EXPECT_FLOAT_EQ(TagOf(*train)->GetTransform().Position().z, depths[i++])
                << train->PlayerName;
        // The tags sit inside the screen the UI camera now shows.
        const engine::Vector3 tag = manager->uiCamera->WorldToScreenPoint(
            TagOf(*manager->player)->GetTransform().Position());
        EXPECT_GT(tag.x, 0);
        EXPECT_LT(tag.x, width);
        EXPECT_GT(tag.y, 0);
        EXPECT_LT(tag.y, height);
    }
}

// The HUD crowns the leader whenever the kill data change; here the test does it. The
// player's first cut scores, crowns it, shows the cut's emoticon over its head and the
// victim's new length on the victim's tag.
TEST_F(LevelOverlaysTest, ThePlayersFirstCutCrownsItAndShowsTheHitBodyEmoticon) {
    LoadLevel(3);
    ASSERT_EQ(manager->trains().size(), 6u) << LogText();
    PlayerNameControl* tags = PlayerNameControl::Instance();
    EmoController* emoticons = EmoController::Instance();
    ASSERT_TRUE(tags && emoticons && emoticons->parentNode);
    core::EventManager::Instance().AddListener<core::RefreshKillData>(
        core::EventDelegate<core::RefreshKillData>([this, tags](const core::RefreshKillData&) {
            std::string leader;
            int best = 0;
            for (const auto& [train, record] : manager->PlayerKillData())
                if (record->killScore > best) {
                    best = record->killScore;
                    leader = record->name;
                }
            if (!leader.empty())
                tags->RefreshRank(leader, true);
        }));
    Run();
    Frame();
    EXPECT_TRUE(Crowned().empty());
    const int bubbles = emoticons->parentNode->ChildCount();

    Train& player = *manager->player;
    Train* victim = nullptr;
    for (const auto& train : manager->trains())
        if (train.Get() != &player && !train->childs.empty())
            victim = train.Get();
    ASSERT_NE(victim, nullptr);
    core::HitBodyEvent cut;
    cut.train = engine::Ref<engine::Component>(&player);
    cut.enemy = engine::Ref<engine::Component>(victim->childs.back().Get());
    core::EventManager::Instance().TriggerEvent(cut);
    Frame();

    EXPECT_EQ(Crowned(), std::vector<std::string>{player.PlayerName});
    EXPECT_EQ(TagOf(*victim)->trainStep->GetText(), std::to_string(victim->childs.size() + 1));
    ASSERT_EQ(emoticons->parentNode->ChildCount(), bubbles + 1);
    engine::Transform* bubble = emoticons->parentNode->GetChild(bubbles);
    EXPECT_NE(bubble->GetGameObject().Name().find("Emo_HitBody"), std::string::npos)
        << bubble->GetGameObject().Name();
    // It hangs over the player's head: its screen point is the head's, a little above.
    const engine::Vector3 head = manager->gameCamera->WorldToScreenPoint(player.TargetPosition());
    const engine::Vector3 shown = manager->uiCamera->WorldToScreenPoint(bubble->Position());
    EXPECT_NEAR(shown.x, head.x, 2.0f);
    EXPECT_GE(shown.y, head.y - 2.0f);
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u) << LogText();
}

// A player-following marker placed in the level: its label reads "0" from the start and
// it sits on the player's head after every frame.
TEST_F(LevelOverlaysTest, FollowPlayerSitsOnThePlayersHeadAfterEveryFrame) {
    LoadLevel(4);
    engine::GameObject& marker = engine::GameObject::Create("PlayerMarker");
    marker.SetActive(false);
    engine::GameObject& label = engine::GameObject::CreateUI("Amount");
    label.GetTransform().SetParent(&marker.GetTransform(), false);
    auto& text = label.AddComponent<engine::Text>();
    auto& follow = marker.AddComponent<FollowPlayer>();
    follow.amountLabel = &text;
    marker.SetActive(true);
    EXPECT_EQ(text.GetText(), "0");

    auto& input = engine::Input::UseScriptedInput();
    Run();
    input.Frame(0).TouchDown(0, {375, 480});
    Frame();
    input.Frame(0).TouchMove(0, {435, 480});
    engine::Vector3 start = manager->player->trainHead->Position();
    for (int i = 0; i < 30; ++i) {
        Frame();
        EXPECT_EQ(marker.GetTransform().Position(), manager->player->trainHead->Position())
            << "frame " << i;
    }
    EXPECT_GT(engine::Vector3::Distance(start, manager->player->trainHead->Position()), 0.5f)
        << "the player's train did not move";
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
