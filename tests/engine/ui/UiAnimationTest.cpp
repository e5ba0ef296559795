/*
 * Plays a one-second clip through an animator controller and checks that the sampled values reach
 * a canvas group and a graphic. The assets are written before the controller is loaded by path,
 * and the frames then advance the clip to its middle.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

class UiAnimationTest : public UiFixture {};

TEST_F(UiAnimationTest, ClipsFadeCanvasGroupsAndTintGraphics) {
    RegisterAnimationComponents();
    // An empty path addresses the animator's own object, Panel, and "Icon" its child, so the
    // object names below must match the clip.
    WriteAsset("Animations/FadeIn.json", R"({"type": "AnimationClip", "length": 1, "curves": [
        {"path": "", "component": "CanvasGroup", "property": "alpha", "curve": [[0, 0], [1, 1]]},
        {"path": "Icon", "component": "Graphic", "property": "color.g", "curve": [[0, 1], [1, 0]]}]})");
    WriteAsset("Animations/Panel.json",
               R"({"type": "AnimatorController", "clips": ["Animations/FadeIn"],
        "defaultState": "Show", "states": [{"name": "Show", "clip": "FadeIn"}]})");
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeRect("Panel", canvas, Vector2(0, 0), Vector2(300, 300));
    auto& group = panel.AddComponent<CanvasGroup>();
    Image& icon = MakeImage("Icon", panel, Vector2(0, 0), Vector2(50, 50));
    auto& animator = panel.AddComponent<Animator>();
    animator.SetController(Assets::Load<AnimatorController>("Animations/Panel"));
    for (int i = 0; i < 5; ++i)
        Frame(0.1);
    // Five frames of 0.1 reach time 0.5, where both curves are halfway; the tolerance of 0.02 is
    // smaller than one frame's change of 0.1.
    EXPECT_NEAR(group.Alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(icon.GetColor().g, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(icon.GetColor().r, 1.0f);  // other channels untouched
}

}  // namespace
