/*
 * Checks the conversion of screen points into rectangles, with and without a camera, and how the
 * UI and screen state react to a resolution change and an engine reset. The conversions use a
 * canvas scaled by 2, so pixels and canvas units differ and a forgotten scale shows up. The later
 * tests change global state, such as the screen resolution and dpi, and read it back through
 * static calls.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

// A camera whose rays start 100 pixels to the left of the screen point.
class ShiftedCamera : public Component, public ICanvasCamera {
public:
    float CanvasCameraDepth() const override { return 0; }
    CanvasRay ScreenPointToCanvasRay(const Vector2& p) const override {
        // Starting at z = -100 and pointing forward, the ray meets the canvas plane at z = 0
        // directly ahead: screen x 720 lands at 620.
        return {Vector3(p.x - 100, p.y, -100), Vector3::Forward()};
    }
};

using UiRectUtilityTest = UiFixture;

TEST_F(UiRectUtilityTest, ScaledCanvasMapsScreenPointsIntoRectangles) {
    GameObject& root = MakeCanvas("Canvas");
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.mode = CanvasScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {500, 500};
    // Applies the scaler before the rectangle is read: a 1000 pixel screen over a reference of 500
    // gives the factor 2.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(root.GetRectTransform()->GetRect().Size(), Vector2(500, 500)) << "scale factor 2";

    // 100 x 100 units at 50 units right of the centre: screen x 500..700, y 400..600.
    GameObject& box = MakeRect("Box", root, {50, 0}, {100, 100});
    const RectTransform& rect = *box.GetRectTransform();
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {650, 550}, nullptr, local));
    // The box's centre is at (600, 500) on screen, so the point is 50 pixels away on each axis, or
    // 50 / 2 = 25 units.
    EXPECT_EQ(local, Vector2(25, 25));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {650, 550}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {720, 550}));
    Vector3 world;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, {650, 550}, nullptr, world));
    EXPECT_EQ(world, Vector3(650, 550, 0));

    // Turned a quarter counter-clockwise, the box's x axis points up the screen.
    box.GetTransform().SetLocalEulerAngles({0, 0, 90});
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {600, 550}, nullptr, local));
    // The point is 50 pixels straight above the centre, which is now 25 units along the box's own
    // x axis.
    EXPECT_EQ(local, Vector2(25, 0));

    // A camera decides where its rays go.
    GameObject& cameraObject = GameObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<ShiftedCamera>();
    // The box is square, so the quarter turn leaves its outline at 500 to 700. With the camera,
    // 720 becomes 620 and is inside; without it, 720 is outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {720, 500}, &camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {720, 500}, nullptr));
}

TEST_F(UiRectUtilityTest, CanvasFollowsTheScreenAndNothingOutlivesAnEngineReset) {
    GameObject& root = MakeCanvas("Canvas");
    MakeImage("Middle", root, {}, {1000, 1000});
    EXPECT_FALSE(UiRaycast::Raycast({1400, 500}).IsValid());
    // The centre moves to x = 1000, so the image now spans 500 to 1500 and includes 1400. No frame
    // runs in between; the raycast itself must see the new size.
    Screen::SetResolution(2000, 1000);
    EXPECT_TRUE(UiRaycast::Raycast({1400, 500}).IsValid()) << "root rectangles are refreshed";
    EXPECT_EQ(root.GetRectTransform()->WorldRect(), Rect(0, 0, 2000, 1000));

    // Leaves a touch held down, so the reset has pointer data to drop. The root reference is not
    // used after the reset.
    EventSystem::Current().ProcessPointer(0, PointerPhase::Down, {10, 10});
    Engine::Reset();
    EXPECT_EQ(UiSystem::Find(), nullptr);
    EXPECT_EQ(EventSystem::Current().PointerData(0), nullptr) << "a fresh event system";
    EXPECT_FALSE(UiRaycast::Raycast({1400, 500}).IsValid());
}

TEST_F(UiRectUtilityTest, ScreenDpiIsSettableAndTheSafeAreaIsTheWholeScreen) {
    EXPECT_EQ(Screen::Dpi(), 0.0f) << "unknown headless";
    Screen::SetDpi(326);
    // A negative value is refused with a warning, and the earlier 326 stays in force.
    Screen::SetDpi(-1);
    EXPECT_EQ(Screen::Dpi(), 326.0f);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "dpi"));
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1000, 1000));
    Screen::ResetForTests();
    EXPECT_EQ(Screen::Dpi(), 0.0f);
}

}  // namespace
}  // namespace engine::testing
