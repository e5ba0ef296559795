/*
 * Drives three match overlays directly and reads back what they leave in the scene: name tags over
 * trains, emoticon bubbles, and score popups. A shared fixture builds the tag template and, on
 * request, a view pool, and a derived fixture adds an emoticon controller with a game camera and a
 * UI camera. Time matters throughout: positions, expiry and removal are checked after simulated
 * frames, so the number and length of the Frame calls belong to each expectation.
 */
#include <gtest/gtest.h>

#include <string>

#include "OverlayFixture.h"
#include "binding/BindingManager.h"
#include "binding/views/ViewPool.h"
#include "binding/views/ViewPoolManager.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "match/overlays/EmoController.h"
#include "match/overlays/PlayerNameControl.h"
#include "match/overlays/ScoreAddController.h"
#include "match/overlays/UIFollow.h"

using namespace engine;

namespace match {
namespace {

class TagsEmoticonsPopupsTest : public testing::OverlayFixture {
protected:
    // The tag template: a name, a length and a hidden crown.
    GameObject& MakeTagTemplate() {
        // The item's pointers are wired by hand, since no prefab is loaded: "name" and "step" each
        // get a Text, while "crown" needs only its transform because a tag just switches it on and
        // off.
        GameObject& root = GameObject::CreateUI("NameTag");
        NameItem& item = root.AddComponent<NameItem>();
        for (const char* part : {"name", "step", "crown"}) {
            GameObject& child = GameObject::CreateUI(part);
            child.GetTransform().SetParent(&root.GetTransform(), false);
            if (std::string(part) == "crown") {
                item.rank = &child.GetTransform();
                child.SetActive(false);
            } else {
                (std::string(part) == "name" ? item.playerName : item.trainStep) =
                    &child.AddComponent<Text>();
            }
        }
        // The template stays inactive, so an active tag later proves that it was switched on when
        // handed out.
        root.SetActive(false);
        return root;
    }
    PlayerNameControl& MakeTags(bool withPool) {
        GameObject& tagTemplate = MakeTagTemplate();
        if (withPool) {
            GameObject& pools = GameObject::Create("Pools");
            // Inactive until its fields are filled, so that activation finds the pool with its
            // prefab and sizes, and the manager with its pool list.
            pools.SetActive(false);
            binding::ViewPool& pool = pools.AddComponent<binding::ViewPool>();
            pool.itemPrefab = &tagTemplate;
            pool.preloadCount = 2;
            pool.poolCapacity = 6;
            pools.AddComponent<binding::ViewPoolManager>().pools = {&pool};
            pools.SetActive(true);
        }
        PlayerNameControl& tags = GameObject::CreateUI("Names").AddComponent<PlayerNameControl>();
        tags.nameItemView = &tagTemplate;
        return tags;
    }
    static UIFollow& MakeAnchor(const std::string& name) {
        return GameObject::Create(name).AddComponent<UIFollow>();
    }
    static bool Crowned(PlayerNameControl& tags, const std::string& name) {
        // Uses at(), which throws for an unknown name, so ask only about names already added.
        return tags.nameDictionary.at(name)->rank->GetGameObject().ActiveSelf();
    }
};

// ---- Name tags ----

TEST_F(TagsEmoticonsPopupsTest, TagsComeFromThePoolOrFreshAndCarryNameAndColour) {
    // Both ways of getting a tag must meet the same expectations. The restart at the end of the
    // loop body discards the first round's pool, or the second round would not be without one.
    for (const bool withPool : {true, false}) {
        SCOPED_TRACE(withPool ? "pooled" : "no pool");
        PlayerNameControl& tags = MakeTags(withPool);
        UIFollow& player = MakeAnchor("PlayerAnchor");
        UIFollow& enemy = MakeAnchor("EnemyAnchor");
        tags.AddName(player, "Me", true);
        tags.AddName(enemy, "Bot", false);
        ASSERT_TRUE(player.target);
        EXPECT_EQ(player.target->Parent(), &tags.GetTransform());
        EXPECT_TRUE(player.target->GetGameObject().ActiveSelf());
        EXPECT_FLOAT_EQ(player.worldOffset.y, 0.5f);
        const Text& me = *tags.nameDictionary.at("Me")->playerName;
        EXPECT_EQ(me.GetText(), "Me");
        EXPECT_NEAR(me.GetColor().r, 1, 1e-3f);
        EXPECT_NEAR(me.GetColor().g, 219 / 255.0f, 1e-3f);
        EXPECT_NEAR(me.GetColor().b, 30 / 255.0f, 1e-3f);
        const Text& bot = *tags.nameDictionary.at("Bot")->playerName;
        EXPECT_EQ(bot.GetColor().b, 1);
        // The length stays blank until the first RefreshTrainSteps call.
        EXPECT_EQ(tags.nameDictionary.at("Bot")->trainStep->GetText(), "");

        // A repeated name keeps its first tag.
        UIFollow& twin = MakeAnchor("Twin");
        tags.AddName(twin, "Bot", false);
        EXPECT_FALSE(twin.target);
        EXPECT_TRUE(log_.Contains(LogType::Warning, "already has a tag"));

        tags.RefreshTrainSteps("Bot", 4);
        EXPECT_EQ(tags.nameDictionary.at("Bot")->trainStep->GetText(), "4");
        // A name without a tag must be ignored; the test passes here simply by getting past the
        // call.
        tags.RefreshTrainSteps("Nobody", 4);
        // Removing hides the tag but keeps its dictionary entry, as the next two checks show.
        tags.Remove("Bot");
        EXPECT_FALSE(enemy.target->GetGameObject().ActiveSelf());
        EXPECT_TRUE(tags.nameDictionary.contains("Bot"));
        RestartEngine();
    }
}

TEST_F(TagsEmoticonsPopupsTest, TheCrownMovesToTheLatestLeader) {
    PlayerNameControl& tags = MakeTags(true);
    tags.AddName(MakeAnchor("a"), "A", true);
    tags.AddName(MakeAnchor("b"), "B", false);
    tags.RefreshRank("A", true);
    EXPECT_TRUE(Crowned(tags, "A"));
    tags.RefreshRank("B", true);
    EXPECT_FALSE(Crowned(tags, "A"));
    EXPECT_TRUE(Crowned(tags, "B"));
    // An unknown leader still takes the crown from the current holder, so afterwards nobody wears
    // one.
    tags.RefreshRank("Nobody", true);
    EXPECT_FALSE(Crowned(tags, "B"));
}

// ---- Emoticons ----

class EmoticonsTest : public TagsEmoticonsPopupsTest {
protected:
    // Only HitBody gets a template, which lets a test ask for another type and expect nothing. The
    // controller is activated last, once its cameras, parent and items are set.
    EmoController& MakeEmoticons() {
        GameObject& bubble = GameObject::CreateUI("Emo_HitBody");
        bubble.SetActive(false);
        GameObject& go = GameObject::Create("EmoController");
        go.SetActive(false);
        EmoController& emo = go.AddComponent<EmoController>();
        emo.threeDCamera = &MakeGameCamera();
        emo.twoDCamera = &MakeUiCamera();
        emo.parentNode = &GameObject::CreateUI("Canvas").GetTransform();
        emo.emoItems = {{EmoType::HitBody, &bubble}};
        go.SetActive(true);
        return emo;
    }
};

TEST_F(EmoticonsTest, FreeStandingOnesStayOverTheirPointAttachedOnesFollow) {
    EmoController& emo = MakeEmoticons();
    Transform& head = GameObject::Create("Head").GetTransform();
    // With true as the last argument each call makes a new emoticon, so one head yields two. With
    // false a second call for the same owner still leaves one.
    emo.ShowSelf(head, EmoType::HitBody, true);
    emo.ShowSelf(head, EmoType::HitBody, true);
    EXPECT_EQ(emo.FreeStandingCount(), 2u);
    emo.ShowSelf(head, EmoType::Help, true);  // no template
    EXPECT_EQ(emo.FreeStandingCount(), 2u);

    Transform& owner = GameObject::Create("Owner").GetTransform();
    emo.ShowSelf(owner, EmoType::HitBody, false);
    emo.ShowSelf(owner, EmoType::HitBody, false);
    EXPECT_EQ(emo.AttachedCount(), 1u);
    Frame();
    // Children follow creation order: 0 and 1 are the free-standing pair, 2 is the attached one.
    Transform* attached = emo.parentNode->GetChild(2);
    const Vector3 start = emo.parentNode->GetChild(0)->LocalPosition();
    EXPECT_NEAR(start.x, 500, 1e-2f);  // the arena origin is the screen's centre
    EXPECT_NEAR(start.y, 400, 1e-2f);
    // Both anchors move 5 units, but only the attached emoticon follows: 500 + 250 = 750, which is
    // 50 pixels a unit.
    head.SetPosition({5, 0, 0});
    owner.SetPosition({5, 0, 0});
    Frame();
    EXPECT_NEAR(emo.parentNode->GetChild(0)->LocalPosition().x, 500, 1e-2f);
    EXPECT_NEAR(attached->LocalPosition().x, 750, 1e-2f);
    // Moving the camera 5 units left puts the fixed point 5 units to its right, again 500 + 250 =
    // 750. A free-standing emoticon thus keeps a world point, not a screen position.
    emo.threeDCamera->GetTransform().SetPosition({-5, 10, 0});
    Frame();
    EXPECT_NEAR(emo.parentNode->GetChild(0)->LocalPosition().x, 750, 1e-2f);

    // An attached emoticon is hidden through its owner, a free-standing one through its own
    // transform.
    emo.Hide(owner, false);
    EXPECT_EQ(emo.AttachedCount(), 0u);
    emo.Hide(*emo.parentNode->GetChild(0), true);
    EXPECT_EQ(emo.FreeStandingCount(), 1u);
    emo.Hide(head, true);  // not an emoticon
    EXPECT_EQ(emo.FreeStandingCount(), 1u);
    // The counts drop at once, but the children are counted after a frame, which leaves time for
    // deferred destruction: 3 - 2 = 1.
    Frame();
    EXPECT_EQ(emo.parentNode->ChildCount(), 1);
}

TEST_F(EmoticonsTest, AnEmoticonWhoseAnchorIsDestroyedGoesWithIt) {
    EmoController& emo = MakeEmoticons();
    Transform& owner = GameObject::Create("Owner").GetTransform();
    emo.ShowSelf(owner, EmoType::HitBody, false);
    Lifecycle::DestroyImmediate(owner.GetGameObject());
    Frame();
    Frame();
    EXPECT_EQ(emo.AttachedCount(), 0u);
    EXPECT_EQ(emo.parentNode->ChildCount(), 0);
}

// ---- Score popups ----

TEST_F(TagsEmoticonsPopupsTest, PopupsAreLimitedExpireAndAreReused) {
    ScoreAddController& popups = GameObject::Create("ScoreAdd").AddComponent<ScoreAddController>();
    auto list = popups.ScoreAddItemlist();
    ASSERT_TRUE(list);
    EXPECT_TRUE(binding::BindingManager::Instance().GetSource(std::string("ScoreAddController")));
    // Eleven requests fill only ten places. The missing camera is merely logged and does not stop
    // the popups.
    for (int i = 0; i < 11; ++i)
        popups.AddScoreItem(i + 1);
    EXPECT_EQ(list->Count(), 10);
    EXPECT_TRUE(log_.Contains(LogType::Info, "curCamera == null"));
    const auto first = (*list)[0];
    // The left edge may fall anywhere from 0 to 100, so it is only bounded, whereas the size,
    // maximum minus minimum, is fixed.
    EXPECT_GE(first->ItemOffsetMin().x, 0);
    EXPECT_LE(first->ItemOffsetMin().x, 100);
    EXPECT_FLOAT_EQ(first->ItemOffsetMax().x - first->ItemOffsetMin().x, 559);
    EXPECT_FLOAT_EQ(first->ItemOffsetMax().y - first->ItemOffsetMin().y, 224);
    EXPECT_EQ(first->IconName(), "Icon_guanka_defen");

    // Popups age in scaled time, so frames at scale 0 must not bring expiry closer.
    Time::SetTimeScale(0);
    Frame(3);
    EXPECT_EQ(list->Count(), 10);
    Time::SetTimeScale(1);
    for (int i = 0; i < 19; ++i)
        Frame(0.1);
    EXPECT_EQ(list->Count(), 10) << "still shown at 1.9 s";
    // Two steps take the age from 1.9 s to 2.1 s, clear of rounding in the summed tenths around 2
    // s.
    for (int i = 0; i < 2; ++i)
        Frame(0.1);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(popups.ReuseQueueSize(), 10u);
    popups.AddScoreItem(0);
    EXPECT_EQ(list->Count(), 0);
    // The miss popup reuses the entry that was first in the list, so its icon state and name must
    // be set afresh.
    popups.EnableMissItem();
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ((*list)[0], first);
    EXPECT_FALSE(first->EnableIcon());
    EXPECT_EQ(first->IconName(), "txt_miss");

    int knocks = 0;
    popups.KnockAnimation()->SetEvent.Add([&] { ++knocks; });
    popups.PlayKnockAnimation(2.2f);
    EXPECT_EQ(knocks, 1);
    // 2.2 gives 3, where truncating or rounding to nearest would give 2.
    EXPECT_EQ(popups.PerfectCollectionScore(), 3);

    popups.SetEnabled(false);
    EXPECT_FALSE(binding::BindingManager::Instance().GetSource(std::string("ScoreAddController")));
    popups.SpawnItem({}, "x", 1, true);  // disabled: nothing, no crash
    EXPECT_FALSE(popups.ScoreAddItemlist());
}

}  // namespace
}  // namespace match
