// The score popups through their shipped views: a test scene places the popup panel on a
// canvas and drives the controller, as a scene that binds it would.

#include <gtest/gtest.h>

#include <utility>

#include "LevelSceneFixture.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/object/RectTransform.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/overlays/ScoreAddController.h"

namespace match::testing {
namespace {

class ScorePopupViewTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject* original = engine::Assets::LoadTemplate("Prefabs/ui/ScoreAddPanel");
        ASSERT_NE(original, nullptr) << LogText();
        panel = &engine::Instantiate(*original, &canvas.GetTransform(), false);
        popups = &engine::GameObject::Create("ScoreAdd").AddComponent<ScoreAddController>();
        Frame();
        items = panel->GetTransform().Find("Items");
        ASSERT_NE(items, nullptr);
    }

    // The popup views shown, in list order.
    std::vector<engine::GameObject*> Shown() const {
        std::vector<engine::GameObject*> shown;
        for (int i = 0; i < items->ChildCount(); ++i)
            if (items->GetChild(i)->GetGameObject().ActiveSelf())
                shown.push_back(&items->GetChild(i)->GetGameObject());
        return shown;
    }
    static bool Active(engine::GameObject& view, const char* child) {
        return view.GetTransform().Find(child)->GetGameObject().ActiveSelf();
    }
    static engine::Sprite* SpriteOf(engine::GameObject& view, const char* child) {
        return view.GetTransform()
            .Find(child)
            ->GetGameObject()
            .GetComponent<engine::Image>()
            ->GetSprite();
    }
    static std::string TextOf(engine::Transform& node, const char* child) {
        return node.Find(child)->GetGameObject().GetComponent<engine::Text>()->GetText();
    }

    engine::GameObject* panel = nullptr;
    ScoreAddController* popups = nullptr;
    engine::Transform* items = nullptr;
};

TEST_F(ScorePopupViewTest, AScorePopupShowsItsNumberAndIconAndAMissItsMarker) {
    popups->SpawnItem({100, 50, 0}, popups->ScoreIconName, 7, "x2", true);
    popups->SpawnItem({300, 80, 0}, popups->MissIconName, 0, false);
    Frame();
    const std::vector<engine::GameObject*> shown = Shown();
    ASSERT_EQ(shown.size(), 2u) << LogText();

    engine::GameObject& score = *shown[0];
    EXPECT_EQ(TextOf(score.GetTransform(), "Score"), "+7");
    EXPECT_EQ(TextOf(score.GetTransform(), "ScoreExtra"), "x2");
    EXPECT_TRUE(Active(score, "Icon"));
    EXPECT_FALSE(Active(score, "Miss"));
    EXPECT_EQ(SpriteOf(score, "Icon"),
              engine::Assets::LoadSprite("Sprites/Score/Icon_guanka_defen"));
    const auto& record = *(*popups->ScoreAddItemlist())[0];
    auto* rect = dynamic_cast<engine::RectTransform*>(&score.GetTransform());
    ASSERT_NE(rect, nullptr);
    for (const auto& [shown, bound] : {std::pair{rect->OffsetMin(), record.ItemOffsetMin()},
                                       std::pair{rect->OffsetMax(), record.ItemOffsetMax()}}) {
        EXPECT_NEAR(shown.x, bound.x, 1e-3f);
        EXPECT_NEAR(shown.y, bound.y, 1e-3f);
    }

    engine::GameObject& miss = *shown[1];
    EXPECT_TRUE(Active(miss, "Miss"));
    EXPECT_FALSE(Active(miss, "Icon"));
    EXPECT_FALSE(Active(miss, "Score"));
    EXPECT_EQ(SpriteOf(miss, "Miss"), engine::Assets::LoadSprite("Sprites/Score/txt_miss"));

    // Both leave when their time is up.
    for (int i = 0; i < 70; ++i)
        Frame();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u) << LogText();
}

TEST_F(ScorePopupViewTest, TheKnockEffectPlaysWithItsScore) {
    engine::Transform* knock = panel->GetTransform().Find("Knock");
    engine::Transform* perfect = panel->GetTransform().Find("PerfectCollection");
    ASSERT_TRUE(knock && perfect);
    auto* knockAnimator = knock->GetGameObject().GetComponent<engine::Animator>();
    auto* perfectAnimator = perfect->GetGameObject().GetComponent<engine::Animator>();
    ASSERT_TRUE(knockAnimator && perfectAnimator);
    popups->PlayKnockAnimation(2.2f);
    Frame();
    EXPECT_EQ(knockAnimator->CurrentStateName(), "Play");
    EXPECT_EQ(perfectAnimator->CurrentStateName(), "Idle");
    EXPECT_EQ(TextOf(*perfect, "PerfectCollectionScore"), "+3");
    popups->PlayPerfectCollection(5);
    Frame();
    EXPECT_EQ(perfectAnimator->CurrentStateName(), "Play");
    EXPECT_EQ(TextOf(*perfect, "PerfectCollectionScore"), "+5");
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u) << LogText();
}

}  // namespace
}  // namespace match::testing
