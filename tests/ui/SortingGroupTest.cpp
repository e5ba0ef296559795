/*
 * Checks how CanvasSortingGroup spreads one sorting order over the canvases and renderers of its
 * panel, and how a SortingGroupModifier changes the outcome for its own subtree. The test builds
 * the tree while the panel is inactive, wakes it, destroys one child, and then applies the orders
 * 20, 30 and 40 to the same group.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/ui/Canvas.h"
#include "ui/sorting/SortingGroupModifier.h"

namespace {

using engine::GameObject;
using engine::Renderer;
using ui::CanvasSortingGroup;
using ui::ModifyType;
using ui::SortingGroupModifier;

class SortingGroupTest : public uitest::UiFixture {
protected:
    static GameObject& Child(const char* name, GameObject& parent) {
        GameObject& child = GameObject::CreateUI(name);
        child.GetTransform().SetParent(&parent.GetTransform(), false);
        return child;
    }
};

TEST_F(SortingGroupTest, TheGroupSetsCanvasAndRenderersThenModifiersDecideTheirSubtrees) {
    // The group is added last, after its tree is built, as a scene file's panel wakes.
    GameObject& panel = GameObject::CreateUI("Panel");
    panel.SetActive(false);
    auto& canvas = panel.AddComponent<engine::Canvas>();
    auto& own = panel.AddComponent<Renderer>();
    GameObject& hidden = Child("Hidden", panel);
    auto& hiddenRenderer = hidden.AddComponent<Renderer>();
    hidden.SetActive(false);  // inactive renderers follow too
    GameObject& fixed = Child("Fixed", panel);
    auto& fixedRenderer = fixed.AddComponent<Renderer>();
    auto& overrideModifier = fixed.AddComponent<SortingGroupModifier>();
    overrideModifier.modifyType = ModifyType::Override;
    overrideModifier.value = 5;
    GameObject& raised = Child("Raised", panel);
    auto& raisedCanvas = raised.AddComponent<engine::Canvas>();
    auto& relative = raised.AddComponent<SortingGroupModifier>();
    // modifyType keeps its default here, which adds the value to the applied order: 20 gives 22.
    relative.value = 2;
    GameObject& gone = Child("Gone", panel);
    gone.AddComponent<Renderer>();
    auto& group = panel.AddComponent<CanvasSortingGroup>();
    panel.SetActive(true);
    // Destroying the child after the panel woke matters: by then the group has had its chance to
    // record the renderer.
    engine::Lifecycle::DestroyImmediate(gone);  // dead ones are skipped

    group.ApplySortingOrder(20);
    EXPECT_EQ(group.CurrentSortingOrder(), 20);
    EXPECT_EQ(canvas.SortingOrder(), 20);
    EXPECT_EQ(own.sortingOrder, 20);
    EXPECT_EQ(hiddenRenderer.sortingOrder, 20);
    EXPECT_EQ(fixedRenderer.sortingOrder, 5);
    EXPECT_EQ(raisedCanvas.SortingOrder(), 22);

    group.ApplySortingOrder(30);
    // The offset counts from the newly applied order and does not pile up on the earlier result:
    // 30 + 2 = 32.
    EXPECT_EQ(raisedCanvas.SortingOrder(), 32);
    EXPECT_EQ(fixedRenderer.sortingOrder, 5);

    // Without applyToRenderers only the canvases move.
    group.applyToRenderers = false;
    // The targets are collected again after the flag changes, so the renderer drops out and keeps
    // 30 from the previous call.
    group.Collect();
    group.ApplySortingOrder(40);
    EXPECT_EQ(canvas.SortingOrder(), 40);
    EXPECT_EQ(own.sortingOrder, 30);
}

}  // namespace
