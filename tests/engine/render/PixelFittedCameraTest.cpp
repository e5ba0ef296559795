/*
 * Builds a camera with a PixelFittedCamera and a canvas tied to it, then, for two resolutions,
 * compares the canvas's world corners with points the camera maps back from viewport and screen
 * coordinates. The comparison shows that one world unit equals one screen pixel, with the world
 * origin at the screen's bottom left. The screen is resized before Frame(), so the checks read
 * what that frame worked out for the new size.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelFittedCamera.h"
#include "engine/system/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"

using namespace engine;

namespace {

class PixelFittedCameraTest : public engine::testing::EngineFixture {
protected:
    void TearDown() override {
        // The resolution is static state, so it would otherwise carry over into the next test.
        Screen::ResetForTests();
        EngineFixture::TearDown();
    }
};

// The viewport's right-edge midpoint and the matching screen pixel land on the right-edge
// midpoint of a camera canvas, before and after the screen changes size.
TEST_F(PixelFittedCameraTest, ShowsWorldAsScreenPixelsAtEveryScreenSize) {
    RegisterUiComponents();
    Screen::SetResolution(750, 1624);
    GameObject& cameraObject = GameObject::Create("UICamera");
    // The off-centre x and y must give way to the fitted position, while z must stay at -100, as
    // the last check confirms.
    cameraObject.GetTransform().SetPosition({3, -7, -100});
    Camera& camera = cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<PixelFittedCamera>();
    GameObject& canvasObject = GameObject::CreateUI("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);

    struct Size {
        int width;
        int height;
    };
    for (const Size size : {Size{750, 1624}, Size{1280, 720}}) {
        SCOPED_TRACE(size.width);
        Screen::SetResolution(size.width, size.height);
        Frame();
        const auto corners = canvasObject.GetRectTransform()->GetWorldCorners();
        // Corners run bottom-left, top-left, top-right, bottom-right.
        const Vector3 rightMiddle = (corners[2] + corners[3]) * 0.5f;
        // At 1280 x 720 the expected point is (1280, 360), and the orthographic size is 360, half
        // the height.
        EXPECT_NEAR(rightMiddle.x, static_cast<float>(size.width), 1e-2f);
        EXPECT_NEAR(rightMiddle.y, size.height * 0.5f, 1e-2f);
        const Vector3 fromViewport = camera.ViewportToWorldPoint({1, 0.5f, 100});
        const Vector3 fromScreen =
            camera.ScreenToWorldPoint({static_cast<float>(size.width), size.height * 0.5f, 100});
        for (const Vector3& point : {fromViewport, fromScreen}) {
            EXPECT_NEAR(point.x, rightMiddle.x, 1e-2f);
            EXPECT_NEAR(point.y, rightMiddle.y, 1e-2f);
        }
        EXPECT_TRUE(camera.orthographic);
        EXPECT_FLOAT_EQ(camera.orthographicSize, size.height * 0.5f);
        EXPECT_FLOAT_EQ(cameraObject.GetTransform().Position().z, -100);
    }
}

}  // namespace
