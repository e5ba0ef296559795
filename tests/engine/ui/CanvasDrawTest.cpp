#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

class CanvasDrawTest : public UiFixture {};

TEST_F(CanvasDrawTest, OverlayCanvasesDrawTheirGraphicsInTheOverlayPassBySortingOrder) {
    GameObject& back = MakeCanvas("Back", 0);
    GameObject& front = MakeCanvas("Front", 5);
    MakeImage("Panel", back, Vector2(0, 0), Vector2(200, 100)).SetColor(Color::Red());
    MakeImage("Badge", front, Vector2(100, 100), Vector2(50, 50));
    Frame();
    const CameraDraws* overlay = Graphics::LastFrame().Find("(overlay)");
    ASSERT_NE(overlay, nullptr);
    std::vector<std::string> names;
    for (const DrawItem& item : overlay->items)
        names.push_back(item.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Badge"}));
    const DrawItem& panel = overlay->items[0];
    ASSERT_TRUE(panel.hasScreenRect);
    EXPECT_EQ(panel.screenRect, Rect(400, 450, 200, 100));  // centred on a 1000 x 1000 screen
    EXPECT_EQ(panel.color, Color::Red());

    front.GetComponent<Canvas>()->SetSortingOrder(-1);
    Frame();
    EXPECT_EQ(Graphics::LastFrame().Find("(overlay)")->items[0].name, "Badge");
}

}  // namespace
