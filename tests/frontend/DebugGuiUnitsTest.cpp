// The debug windows work in drawable pixels, as the renderer, their clip rectangles and the
// game's rectangles do, whatever the window's units are.
#include <gtest/gtest.h>

#include "frontend/ImGuiDebugGui.h"

namespace {

using frontend::DebugGuiFrame;
using frontend::InDrawablePixels;

TEST(DebugGuiUnitsTest, SizesAndTheMouseAreTakenToDrawablePixels) {
    struct Case {
        const char* display;
        float unitsWide, unitsHigh;
        int pixelsWide, pixelsHigh;
        float perUnit;
    };
    for (const Case& c : {Case{"ordinary", 375, 812, 375, 812, 1},
                          Case{"two pixels a unit", 375, 812, 750, 1624, 2},
                          Case{"one and a half", 400, 800, 600, 1200, 1.5f}}) {
        DebugGuiFrame units;
        units.displayWidth = c.unitsWide;
        units.displayHeight = c.unitsHigh;
        units.framebufferScaleX = units.framebufferScaleY = c.perUnit;  // as the backend sets it
        units.mouseKnown = true;
        units.mouseX = 100;
        units.mouseY = 30;
        const DebugGuiFrame pixels = InDrawablePixels(units, c.pixelsWide, c.pixelsHigh);
        EXPECT_EQ(pixels.displayWidth, c.pixelsWide) << c.display;
        EXPECT_EQ(pixels.displayHeight, c.pixelsHigh) << c.display;
        // Vertices go to the renderer as they are: no second scaling of the clips.
        EXPECT_EQ(pixels.framebufferScaleX, 1) << c.display;
        EXPECT_EQ(pixels.framebufferScaleY, 1) << c.display;
        // A click lands on the pixel the debug window is drawn at.
        EXPECT_FLOAT_EQ(pixels.mouseX, 100 * c.perUnit) << c.display;
        EXPECT_FLOAT_EQ(pixels.mouseY, 30 * c.perUnit) << c.display;
    }
    DebugGuiFrame away;  // the mouse outside the window stays unknown
    away.displayWidth = 375;
    away.displayHeight = 812;
    away.mouseKnown = false;
    EXPECT_FALSE(InDrawablePixels(away, 750, 1624).mouseKnown);
}

}  // namespace
