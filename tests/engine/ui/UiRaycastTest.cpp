/*
 * Checks which graphic a screen point hits and in what order several hits are returned. The tests
 * stack overlapping images, so the answer depends on canvas sorting, sibling order, masks, groups
 * and flags instead of on the geometry alone. Most checks ask for the name of the topmost hit
 * through TopAt, and the sorting test reads the full list of hits. The camera depth hook is set
 * globally by one test, so the fixture's TearDown clears it after each.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

class UiRaycastTest : public UiFixture {
protected:
    void TearDown() override {
        // The hook is reached through a static call and would otherwise stay installed for later
        // tests, giving a depth to any object named CameraB.
        CanvasCameras::SetDepthHook({});
        UiFixture::TearDown();
    }

    static std::string TopAt(Vector2 p) {
        RaycastResult hit = UiRaycast::Raycast(p);
        // A miss becomes "-", so a failed hit shows up as a readable mismatch and no invalid
        // result is dereferenced.
        return hit.IsValid() ? hit.gameObject->Name() : "-";
    }
};

TEST_F(UiRaycastTest, CanvasesSortByCameraDepthOverlayFirstThenLayerThenOrder) {
    GameObject& cameraA = GameObject::Create("CameraA");
    cameraA.AddComponent<FakeCamera>(1.0f);
    GameObject& cameraB = GameObject::Create("CameraB");  // no ICanvasCamera: depth by hook
    // Returning no value leaves an object without a depth from the hook. CameraA is such a case,
    // and its depth of 1 comes from its own camera component.
    CanvasCameras::SetDepthHook([](const GameObject& go) -> std::optional<float> {
        if (go.Name() == "CameraB")
            return 5.0f;
        return std::nullopt;
    });

    struct Spec {
        const char* name;
        CanvasRenderMode mode;
        GameObject* camera;
        int layer;
        int order;
    };
    // The specs are listed in an order different from the expected one, so creation order cannot
    // produce the result by accident. The numbers make the keys disagree: layer 1 with order -10
    // must beat layer 0 with order 3, and depth 5 with order 0 must beat depth 1 with order 100.
    const Spec specs[] = {
        {"CamLow", CanvasRenderMode::ScreenSpaceCamera, &cameraA, 0, 100},
        {"OverlayFront", CanvasRenderMode::ScreenSpaceOverlay, nullptr, 0, 3},
        {"CamHigh", CanvasRenderMode::ScreenSpaceCamera, &cameraB, 0, 0},
        {"OverlayLayer", CanvasRenderMode::ScreenSpaceOverlay, nullptr, 1, -10},
        {"OverlayBack", CanvasRenderMode::ScreenSpaceOverlay, nullptr, 0, -5},
    };
    for (const Spec& s : specs) {
        GameObject& root = MakeCanvas(std::string(s.name) + "Canvas", s.order);
        Canvas* canvas = root.GetComponent<Canvas>();
        canvas->SetRenderMode(s.mode);
        canvas->SetSortingLayer(s.layer);
        // A reference to any component of the camera's object names the camera.
        if (s.camera)
            canvas->SetWorldCamera(&s.camera->GetTransform());
        MakeImage(s.name, root, {}, {1000, 1000});
    }

    std::vector<std::string> names;
    std::vector<Component*> cameras;
    // Each image covers the whole screen, so a point at the centre hits all five.
    for (const RaycastResult& r : UiRaycast::RaycastAll({500, 500})) {
        names.push_back(r.gameObject->Name());
        cameras.push_back(r.eventCamera.Get());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"OverlayLayer", "OverlayFront", "OverlayBack",
                                               "CamHigh", "CamLow"}));
    // Overlay canvases report no camera. The others return the component they were given, here the
    // transform, not the camera component next to it.
    EXPECT_EQ(cameras[0], nullptr);
    EXPECT_EQ(cameras[3], &cameraB.GetTransform());
    EXPECT_EQ(cameras[4], &cameraA.GetTransform());
}

TEST_F(UiRaycastTest, DrawOrderRaycastTargetsGroupsAndMasksDecideTheTopmost) {
    GameObject& root = MakeCanvas("Canvas");
    MakeImage("Back", root, {}, {1000, 1000});
    Image& front = MakeImage("Front", root, {}, {600, 600});
    Image& child = MakeImage("Child", front.GetGameObject(), {}, {100, 100});
    Image& clip = MakeImage("Clip", root, {300, 300}, {100, 100});
    clip.GetGameObject().AddComponent<Mask>();
    MakeImage("Clipped", clip.GetGameObject(), {}, {400, 400});

    // Front spans 200 to 800 and Child 450 to 550, so (700, 500) is on Front alone of the two. The
    // mask spans 750 to 850 and its child 600 to 1000, so (880, 800) lies in the child's rectangle
    // but outside the mask.
    const Vector2 centre(500, 500), inFront(700, 500), nearClip(800, 800), besideClip(880, 800);
    struct Step {
        const char* what;
        std::function<void()> change;
        Vector2 at;
        const char* expected;
    };
    // Filled in by one step and used by a later one. The steps change the same scene one after
    // another, so they cannot be reordered or run singly.
    CanvasGroup* group = nullptr;
    const Step steps[] = {
        {"a child draws above its parent", [] {}, centre, "Child"},
        {"a later sibling above an earlier one", [] {}, inFront, "Front"},
        {"the masked child inside the mask", [] {}, nearClip, "Clipped"},
        {"nothing of the masked child outside the mask", [] {}, besideClip, "Back"},
        {"a graphic that is no raycast target is skipped", [&] { child.SetRaycastTarget(false); },
         centre, "Front"},
        {"a group that does not block lets the pointer through its subtree",
         [&] {
             // Undoes the previous step first, so that the miss on Child can come from the group
             // alone.
             child.SetRaycastTarget(true);
             group = &front.GetGameObject().AddComponent<CanvasGroup>();
             group->SetBlocksRaycasts(false);
         },
         centre, "Back"},
        {"a group ignoring its parents blocks again",
         [&] {
             // The parent group still does not block at this point; the child's own group cuts
             // itself off from it.
             auto& own = child.GetGameObject().AddComponent<CanvasGroup>();
             own.SetIgnoreParentGroups(true);
         },
         centre, "Child"},
        {"a disabled group has no effect", [&] { group->SetEnabled(false); }, inFront, "Front"},
        {"an inactive object takes nothing", [&] { front.GetGameObject().SetActive(false); },
         centre, "Back"},
    };
    for (const Step& step : steps) {
        step.change();
        // The disabled group is checked at (700, 500), on Front, because Child already blocks
        // through its own group and would hide the difference.
        EXPECT_EQ(TopAt(step.at), step.expected) << step.what;
    }
}

TEST_F(UiRaycastTest, NestedCanvasSortsWithItsRootUnlessItOverridesSorting) {
    GameObject& root = MakeCanvas("Root", 0);
    GameObject& panel = MakeRect("Panel", root, {}, {400, 400});
    Canvas& nested = panel.AddComponent<Canvas>();
    MakeImage("PanelImage", panel, {}, {400, 400});
    MakeImage("Cover", root, {}, {400, 400});
    GameObject& other = MakeCanvas("Other", 5);
    MakeImage("OtherImage", other, {}, {200, 200});

    // At (500, 500) three images overlap. At (650, 500) the 200 wide OtherImage, ending at x =
    // 600, is out of the way, which leaves Cover and PanelImage to compare.
    EXPECT_EQ(TopAt({500, 500}), "OtherImage");
    EXPECT_EQ(TopAt({650, 500}), "Cover") << "a later sibling covers the nested canvas";

    nested.SetOverrideSorting(true);
    // Order 10 beats the other canvas's 5, so the panel rises above both Cover, its sibling's
    // image, and OtherImage.
    nested.SetSortingOrder(10);
    EXPECT_EQ(TopAt({500, 500}), "PanelImage");
    EXPECT_EQ(TopAt({650, 500}), "PanelImage");

    nested.SetEnabled(false);
    EXPECT_EQ(TopAt({650, 500}), "Cover") << "a disabled canvas hides what is below it";
}

}  // namespace
}  // namespace engine::testing
