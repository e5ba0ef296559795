/*
 * Checks components that fit a scale to the screen, fade a canvas group and rotate icons. The
 * scalers do their work on waking, so ScaledOn sets the resolution first and reads the scale right
 * after activation, without a frame. The fades start on enabling and, like the rotator, advance
 * with scaled time on each Frame. Most expected values are plain products of time and speed or
 * ratios of two aspects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FxFixture.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/layout/CanvasGroupFade.h"
#include "ui/layout/ChapterIconRotator.h"
#include "ui/layout/FitScrrenScale.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class FadeAndLayoutTest : public fxtest::FxFixture {
protected:
    // An inactive object with the scaler and the local scale (2, 3, 4), woken on the screen.
    template <class Scaler>
    Vector3 ScaledOn(int width, int height) {
        engine::Screen::SetResolution(width, height);
        GameObject& object = GameObject::Create("Scaled");
        object.SetActive(false);
        // Three different values, so a mixed-up or forgotten axis shows in the result.
        object.GetTransform().SetLocalScale({2, 3, 4});
        object.AddComponent<Scaler>();
        object.SetActive(true);
        return object.GetTransform().LocalScale();
    }

    // A panel with a canvas group and a fade whose curve rises from 0 to 1 over 1 second.
    template <class Fade>
    Fade& FadePanel(GameObject*& panel) {
        panel = &GameObject::CreateUI("Panel");
        // Enabling starts the fade, so duration, curve and group have to be set while the panel is
        // inactive.
        panel->SetActive(false);
        auto& group = panel->AddComponent<engine::CanvasGroup>();
        auto& fade = panel->AddComponent<Fade>();
        fade.duration = 1;
        // With this curve the alpha equals the seconds passed, which lets the tests read the time
        // from it.
        fade.curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        fade.canvasGroup = &group;
        panel->SetActive(true);
        return fade;
    }
};

TEST_F(FadeAndLayoutTest, ScalersFollowTheScreenAspect) {
    struct Row {
        int width, height;
        float fit, fit3;  // factors of the whole scale
        Vector3 fit2, fit4;
    };
    const float landscape = 1920.0f / 1080.0f;
    // Worked for 1080 x 2160: the aspect is 0.5 and 0.5625 / 0.5 = 1.125, so the first scaler
    // enlarges by that and the third shrinks by its inverse, 0.8889. The second changes only x, to
    // 2.25, and the fourth, measured against 16:9, brings x to 2 x 1.7778 / 0.5 = 7.11. On the
    // wide screen the second scaler stretches y instead of x.
    const Row rows[] = {
        // 9:16 leaves x and y alone; the two-axis forms set z to 1.
        {1080, 1920, 1, 1, {2, 3, 1}, {2 * 1.7777778f / 0.5625f, 3, 1}},
        // 1:2 enlarges or shrinks by the deviation from 9:16.
        {1080, 2160, 1.125f, 0.8888889f, {2 * 1.125f, 3, 1}, {2 * 1.7777778f / 0.5f, 3, 1}},
        // 16:9 leaves FitScrrenScale4 alone; the portrait scalers see a wide deviation.
        {1920,
         1080,
         landscape / 0.5625f,
         0.5625f / landscape,
         {2, 3 * landscape / 0.5625f, 1},
         {2, 3, 1}},
    };
    auto near = [](const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-5f);
        EXPECT_NEAR(a.y, b.y, 1e-5f);
        EXPECT_NEAR(a.z, b.z, 1e-5f);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << " x " << row.height);
        near(ScaledOn<ui::FitScrrenScale>(row.width, row.height), Vector3(2, 3, 4) * row.fit);
        near(ScaledOn<ui::FitScrrenScale2>(row.width, row.height), row.fit2);
        near(ScaledOn<ui::FitScrrenScale3>(row.width, row.height), Vector3(2, 3, 4) * row.fit3);
        near(ScaledOn<ui::FitScrrenScale4>(row.width, row.height), row.fit4);
    }
}

// Compares without tolerance: at the reference aspect the factor has to be exactly 1, so that no
// rounding creeps into the scale. Only z changes in the fourth scaler, from 4 to 1.
TEST_F(FadeAndLayoutTest, ExactAspectsLeaveTheScaleExactlyAsItWas) {
    EXPECT_EQ(ScaledOn<ui::FitScrrenScale>(1080, 1920).x, 2.0f);
    EXPECT_EQ(ScaledOn<ui::FitScrrenScale3>(1080, 1920).y, 3.0f);
    const Vector3 landscape = ScaledOn<ui::FitScrrenScale4>(1920, 1080);
    EXPECT_EQ(landscape.x, 2.0f);
    EXPECT_EQ(landscape.y, 3.0f);
    EXPECT_EQ(landscape.z, 1.0f);
}

TEST_F(FadeAndLayoutTest, FadeFollowsItsCurveAndTheFadeOutHidesItsObject) {
    GameObject* in = nullptr;
    GameObject* out = nullptr;
    auto& fadeIn = FadePanel<ui::CanvasGroupFadeIn>(in);
    // Runs beside the fade-in with the same length, so after four frames of 0.25 s both have
    // ended. Only this one switches its object off.
    FadePanel<ui::CanvasGroupFadeOut>(out);
    auto* group = in->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(group->Alpha(), 0);
    Frame(0.25);
    EXPECT_NEAR(group->Alpha(), 0.25f, 1e-5f);
    Frame(0.25);
    Frame(0.25);
    EXPECT_NEAR(group->Alpha(), 0.75f, 1e-5f);
    Frame(0.25);
    // The last step must land on exactly 1, with no remainder from adding up frame times.
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_FALSE(fadeIn.Fading());
    EXPECT_TRUE(in->ActiveSelf());
    EXPECT_FALSE(out->ActiveSelf());
}

TEST_F(FadeAndLayoutTest, AFadeInterruptedByDisablingRestartsFromZero) {
    GameObject* panel = nullptr;
    auto& fade = FadePanel<ui::CanvasGroupFadeIn>(panel);
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    Frame(0.25);
    Frame(0.25);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-5f);
    panel->SetActive(false);
    panel->SetActive(true);
    // The alpha is back at the start of the curve as soon as the panel is enabled, before any
    // frame. Resuming would show 0.5 here and 0.75 one frame later.
    EXPECT_EQ(group->Alpha(), 0);
    Frame(0.25);
    EXPECT_NEAR(group->Alpha(), 0.25f, 1e-5f);

    // TriggerFadeIn starts over the same way.
    fade.TriggerFadeIn();
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_TRUE(fade.Fading());
}

TEST_F(FadeAndLayoutTest, AtTimeScaleZeroFadesAndTheRotatorStandStill) {
    GameObject* panel = nullptr;
    FadePanel<ui::CanvasGroupFadeOut>(panel);
    GameObject& icon = GameObject::Create("Icon");
    auto& rotator = GameObject::Create("Rotator").AddComponent<ui::ChapterIconRotator>();
    rotator.rotateSpeed = {0, 90, 0};
    rotator.rotateItems = {&icon.GetTransform()};

    engine::Time::SetTimeScale(0);
    // Eight frames make 2 s of real time, twice the length of the fade, so a count in real time
    // would have hidden the panel.
    for (int i = 0; i < 8; ++i)
        Frame(0.25);
    // The fade-out uses the curve's value as it is, so a curve that rises from 0 holds it at 0
    // here.
    EXPECT_EQ(panel->GetComponent<engine::CanvasGroup>()->Alpha(), 0);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_NEAR(icon.GetTransform().LocalEulerAngles().y, 0, 1e-3f);

    engine::Time::SetTimeScale(1);
    Frame(0.25);
    // 90 degrees per second for 0.25 s make 22.5 degrees. The halted frames are not caught up.
    EXPECT_NEAR(icon.GetTransform().LocalEulerAngles().y, 22.5f, 1e-2f);
}

TEST_F(FadeAndLayoutTest, MissingReferencesAreNamedAndDoNothing) {
    GameObject& panel = GameObject::CreateUI("Bare");
    panel.SetActive(false);
    auto& fade = panel.AddComponent<ui::CanvasGroupFadeOut>();
    panel.SetActive(true);
    EXPECT_TRUE(Logged(engine::LogType::Error, "CanvasGroupFadeOut.canvasGroup"));
    EXPECT_FALSE(fade.Fading());
    Frame(0.25);
    // A fade that never started must not run into its end, which would switch the object off.
    EXPECT_TRUE(panel.ActiveSelf());

    // An empty rotator slot is reported once; the other items still turn.
    GameObject& icon = GameObject::Create("Icon");
    auto& rotator = GameObject::Create("Rotator").AddComponent<ui::ChapterIconRotator>();
    rotator.rotateSpeed = {0, 0, 10};
    rotator.rotateItems = {nullptr, &icon.GetTransform()};
    // Drops the fade's error from above, so the count covers the rotator alone.
    log_.Clear();
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(log_.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(Logged(engine::LogType::Error, "ChapterIconRotator.rotateItems"));
    // Two frames of 0.25 s at 10 degrees per second give 5 degrees, so the empty slot in front did
    // not stop the loop.
    EXPECT_NEAR(icon.GetTransform().LocalEulerAngles().z, 5, 1e-2f);
}

}  // namespace
