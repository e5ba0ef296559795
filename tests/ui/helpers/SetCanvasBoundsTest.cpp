/*
 * Checks how SetCanvasBounds turns a screen area into the anchors of its panels. The tests call
 * ApplySafeArea directly, without running a frame, and read the anchors straight afterwards.
 */
#include "ui/canvas/SetCanvasBounds.h"

#include <gtest/gtest.h>

#include "engine/object/RectTransform.h"
#include "engine/system/Screen.h"
#include "ui/UiTestSupport.h"

namespace {

using engine::Rect;
using engine::Vector2;

class SetCanvasBoundsTest : public uitest::UiFixture {};

// The area's x is read against the height and its y against the width, as the panels were
// laid out for; on a square screen the whole screen gives the full anchors.
TEST_F(SetCanvasBoundsTest, AnchorsFollowTheAreaAsThePanelsExpect) {
    struct Case {
        int width, height;
        Rect area;
        Vector2 min, max;
    };
    // The expected x anchors run backwards along the area's y: in the second row min.x is 1 - (200
    // + 600) / 1000 = 0.2 and max.x is 1 - 200 / 1000 = 0.8. The y anchors are 100 / 1000 and (100
    // + 500) / 1000. On the tall screen min.x becomes 1 - 2000 / 1000 = -1.
    const Case cases[] = {
        {1000, 1000, Rect(0, 0, 1000, 1000), {0, 0}, {1, 1}},
        {1000, 1000, Rect(100, 200, 500, 600), {0.2f, 0.1f}, {0.8f, 0.6f}},
        {1000, 2000, Rect(0, 0, 1000, 2000), {-1, 0}, {1, 0.5f}},
    };
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        engine::GameObject& panel = engine::GameObject::CreateUI("Panel");
        auto& bounds = engine::GameObject::Create("Bounds").AddComponent<ui::SetCanvasBounds>();
        bounds.panels.emplace_back(panel.GetRectTransform());
        EXPECT_EQ(bounds.GetSafeArea(), Rect(0, 0, c.width, c.height));
        bounds.ApplySafeArea(c.area);
        EXPECT_EQ(panel.GetRectTransform()->AnchorMin(), c.min);
        EXPECT_EQ(panel.GetRectTransform()->AnchorMax(), c.max);
        EXPECT_EQ(bounds.LastSafeArea(), c.area);
    }
    // The resolution is global and would carry over into later tests.
    engine::Screen::ResetForTests();
}

TEST_F(SetCanvasBoundsTest, AMissingPanelIsNamedAndTheOthersStillFit) {
    engine::GameObject& panel = engine::GameObject::CreateUI("Panel");
    auto& bounds = engine::GameObject::Create("Bounds").AddComponent<ui::SetCanvasBounds>();
    bounds.panels.emplace_back();
    bounds.panels.emplace_back(panel.GetRectTransform());
    bounds.ApplySafeArea(bounds.GetSafeArea());
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "panels[0] is missing"));
    // The whole screen starts at y 0, so the right anchor is 1 at any resolution.
    EXPECT_EQ(panel.GetRectTransform()->AnchorMax().x, 1);
}

}  // namespace
