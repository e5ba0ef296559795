#include "engine/ui/ScaleRoateImage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/RectTransform.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

// A sticker at the middle of a 1000 x 1000 screen turned and scaled by a corner handle, on a
// canvas seen through a camera. The handle turns the sticker around "Centre".
class ScaleRoateImageTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& cameraObject = GameObject::Create("UICamera");
        cameraObject.AddComponent<FakeCamera>();
        canvas_ = &MakeCanvas("Canvas");
        canvas_->GetComponent<Canvas>()->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
        canvas_->GetComponent<Canvas>()->SetWorldCamera(&cameraObject.GetTransform());
        centre_ = MakeRect("Centre", *canvas_, {}, {10, 10}).GetRectTransform();
        sticker_ = MakeRect("Sticker", *canvas_, {}, {200, 200}).GetRectTransform();
    }

    ScaleRoateImage& MakeHandle(GameObject& parent, Vector2 at) {
        auto& handle = MakeRect("Handle", parent, at, {40, 40}).AddComponent<ScaleRoateImage>();
        handle.referTarget = centre_;
        handle.controlTarget = sticker_;
        handle.scaleRange = {0.5f, 3};
        return handle;
    }

    // The sticker's turn in degrees, -180..180.
    float Turn() const {
        const float z = std::fmod(sticker_->LocalEulerAngles().z + 540.0f, 360.0f) - 180.0f;
        return std::abs(z) < 1e-3f ? 0 : z;
    }

    GameObject* canvas_ = nullptr;
    RectTransform* centre_ = nullptr;
    RectTransform* sticker_ = nullptr;
};

TEST_F(ScaleRoateImageTest, DraggingTheHandleScalesAndTurnsTheTarget) {
    struct Row {
        const char* name;
        Vector2 handle;  // from the centre
        Vector2 to;      // screen point the handle is dragged to
        float scale;
        float turn;  // counter-clockwise degrees
    };
    const float d = 100 * std::sqrt(2.0f);
    const Row rows[] = {
        {"outward along its line", {100, -100}, {700, 300}, 2, 0},
        {"round to the x axis", {100, -100}, {500 + d, 500}, 1, 45},
        {"round to the bottom", {100, -100}, {500, 500 - d}, 1, -45},
        {"far out: clamped", {100, -100}, {1000, 0}, 3, 0},
        {"a handle above the centre does not jump", {100, 100}, {610, 610}, 1.1f, 0},
        {"inward, from above", {100, 100}, {550, 550}, 0.5f, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sticker_->SetLocalScale(Vector3(1, 1, 1));
        sticker_->SetLocalEulerAngles(Vector3());
        ScaleRoateImage& handle = MakeHandle(*canvas_, row.handle);
        Frame();
        const Vector2 from(500 + row.handle.x, 500 + row.handle.y);
        Gesture(0, from, {from + Vector2(20, 0), row.to});
        EXPECT_NEAR(sticker_->LocalScale().x, row.scale, 1e-3f);
        EXPECT_NEAR(Turn(), row.turn, 1e-2f);
        EXPECT_FALSE(handle.IsDragging());
        Lifecycle::DestroyImmediate(handle.GetGameObject());
    }
}

TEST_F(ScaleRoateImageTest, AHandleOnTheCentreKeepsTheScale) {
    MakeHandle(*canvas_, {});
    Frame();
    Gesture(0, {500, 500}, {{520, 500}, {600, 500}});
    EXPECT_EQ(sticker_->LocalScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(std::isnan(sticker_->LocalEulerAngles().z));
}

TEST_F(ScaleRoateImageTest, WithoutACanvasCameraOrReferenceItLogsOnceAndDoesNothing) {
    struct Case {
        const char* name;
        const char* error;
    };
    for (const Case& c : {Case{"no canvas", "has no enclosing Canvas"},
                          Case{"overlay canvas", "needs a canvas seen through a camera"},
                          Case{"no reference", "referTarget is not set"}}) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        GameObject* parent = canvas_;
        if (std::string(c.name) == "overlay canvas") {
            parent = &MakeCanvas("Overlay", 5);
        } else if (std::string(c.name) == "no canvas") {
            parent = &GameObject::CreateUI("Loose");
        }
        ScaleRoateImage& handle = MakeHandle(*parent, {100, -100});
        if (std::string(c.name) == "no reference")
            handle.referTarget = nullptr;
        Frame();
        PointerEventData press;  // as an overlay's press comes: no camera
        press.position = Vector2(700, 300);
        for (int i = 0; i < 2; ++i) {
            handle.OnPointerDown(press);
            handle.OnDrag(press);
        }
        Gesture(0, {600, 400}, {{620, 400}, {700, 300}});
        EXPECT_EQ(sticker_->LocalScale(), Vector3(1, 1, 1));
        EXPECT_EQ(log_.Count(LogType::Error), 1u);
        EXPECT_TRUE(log_.Contains(LogType::Error, c.error));
        Lifecycle::DestroyImmediate(handle.GetGameObject());
        if (parent != canvas_)
            Lifecycle::DestroyImmediate(*parent);
    }
}

}  // namespace
}  // namespace engine::testing
