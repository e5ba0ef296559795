#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/object/RectTransform.h"

using namespace engine;
using namespace engine::testing;

namespace {

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValuesAsAsked) {
    auto& parent = GameObject::Create("Parent");
    parent.GetTransform().SetPosition(Vector3(10, 0, 0));
    parent.GetTransform().SetEulerAngles(Vector3(0, 90, 0));
    parent.GetTransform().SetLocalScale(Vector3(2, 2, 2));
    auto& child = GameObject::Create("Child");
    child.GetTransform().SetPosition(Vector3(10, 0, 4));

    child.GetTransform().SetParent(&parent.GetTransform(), true);
    EXPECT_EQ(child.GetTransform().Position(), Vector3(10, 0, 4));
    EXPECT_EQ(child.GetTransform().LossyScale(), Vector3(1, 1, 1));
    // Parent yaw 90: the parent's forward is world +x, so world +z is the parent's -x.
    EXPECT_EQ(child.GetTransform().LocalPosition(), Vector3(-2, 0, 0));

    auto& other = GameObject::Create("Other");
    other.GetTransform().SetLocalPosition(Vector3(0, 0, 1));
    other.GetTransform().SetParent(&parent.GetTransform(), false);
    EXPECT_EQ(other.GetTransform().Position(), Vector3(12, 0, 0));

    // No cycles.
    parent.GetTransform().SetParent(&child.GetTransform());
    EXPECT_EQ(parent.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Error, "cannot become a child"));
}

TEST_F(TransformTest, SiblingOrderAndLookupsByPathAndType) {
    auto& root = GameObject::Create("Root");
    for (const char* name : {"A", "B", "C"})
        GameObject::Create(name).GetTransform().SetParent(&root.GetTransform());
    Transform& r = root.GetTransform();
    r.GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(r.GetChild(0)->GetGameObject().Name(), "C");
    r.GetChild(0)->SetSiblingIndex(1);
    EXPECT_EQ(r.GetChild(1)->GetGameObject().Name(), "C");
    EXPECT_EQ(r.GetChild(1)->GetSiblingIndex(), 1);

    auto& deep = GameObject::Create("Deep");
    deep.GetTransform().SetParent(r.Find("B"));
    EXPECT_EQ(r.Find("B/Deep"), &deep.GetTransform());
    EXPECT_EQ(r.Find("B/Nope"), nullptr);

    auto& rec = deep.AddComponent<Recorder>();
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &rec);
    EXPECT_EQ(deep.GetComponentInParent<Transform>(), &deep.GetTransform());
    r.Find("B")->GetGameObject().SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &rec);
    EXPECT_EQ(root.GetComponentsInChildren<Transform>(true).size(), 5u);
}

TEST_F(TransformTest, RectTransformPlacesItselfInItsParentRect) {
    auto& canvas = GameObject::CreateUI("Canvas");
    canvas.GetRectTransform()->SetSizeDelta(Vector2(800, 600));
    auto& panel = GameObject::CreateUI("Panel");
    panel.GetTransform().SetParent(&canvas.GetTransform(), false);
    RectTransform& rt = *panel.GetRectTransform();

    // Stretched over the parent with 10-unit margins.
    rt.SetAnchorMin(Vector2(0, 0));
    rt.SetAnchorMax(Vector2(1, 1));
    rt.SetOffsetMin(Vector2(10, 10));
    rt.SetOffsetMax(Vector2(-10, -10));
    EXPECT_EQ(rt.GetRect().Size(), Vector2(780, 580));
    EXPECT_EQ(rt.SizeDelta(), Vector2(-20, -20));
    EXPECT_EQ(rt.WorldRect(), Rect(-390, -290, 780, 580));

    // Anchored to the top-left corner with the pivot there.
    rt.SetAnchorMin(Vector2(0, 1));
    rt.SetAnchorMax(Vector2(0, 1));
    rt.SetSizeDelta(Vector2(100, 50));
    rt.SetPivot(Vector2(0, 1));
    rt.SetAnchoredPosition(Vector2(20, -30));
    EXPECT_EQ(rt.LocalPosition(), Vector3(-380, 270, 0));
    EXPECT_EQ(rt.WorldRect(), Rect(-380, 220, 100, 50));
    EXPECT_EQ(rt.OffsetMin(), Vector2(20, -80));
    EXPECT_EQ(rt.OffsetMax(), Vector2(120, -30));
}

// A canvas gets its size after its children were placed (the scaler runs later, a window is
// resized): children keep their anchored positions, so edge anchors stay at their edges.
TEST_F(TransformTest, ResizingARectKeepsTheDescendantsAnchoredPositions) {
    auto& canvas = GameObject::CreateUI("Canvas");
    canvas.GetRectTransform()->SetSizeDelta(Vector2(0, 0));
    auto& title = GameObject::CreateUI("Title");
    title.GetTransform().SetParent(&canvas.GetTransform(), false);
    RectTransform& t = *title.GetRectTransform();
    t.SetAnchorMin(Vector2(0.5f, 1));
    t.SetAnchorMax(Vector2(0.5f, 1));
    t.SetPivot(Vector2(0.5f, 1));
    t.SetSizeDelta(Vector2(700, 160));
    t.SetAnchoredPosition(Vector2(0, -120));
    auto& label = GameObject::CreateUI("Label");
    label.GetTransform().SetParent(&title.GetTransform(), false);
    RectTransform& l = *label.GetRectTransform();
    l.SetAnchorMin(Vector2(0, 1));
    l.SetAnchorMax(Vector2(0, 1));
    l.SetSizeDelta(Vector2(10, 10));
    l.SetAnchoredPosition(Vector2(5, -5));

    for (Vector2 size : {Vector2(750, 1624), Vector2(375, 812)}) {
        canvas.GetRectTransform()->SetSizeDelta(size);
        EXPECT_EQ(t.AnchoredPosition(), Vector2(0, -120));
        EXPECT_EQ(t.WorldRect(), Rect(-350, size.y / 2 - 120 - 160, 700, 160));
        EXPECT_EQ(l.AnchoredPosition(), Vector2(5, -5));
        EXPECT_EQ(l.WorldRect().Center(), Vector2(-350 + 5, size.y / 2 - 120 - 5));
    }

    // Moving the anchors keeps the object's own anchored position; a new pivot keeps the
    // rectangle and its children where they are.
    t.SetAnchorMin(Vector2(0.5f, 0));
    t.SetAnchorMax(Vector2(0.5f, 0));
    EXPECT_EQ(t.AnchoredPosition(), Vector2(0, -120));
    Rect before = t.WorldRect();
    Vector2 labelBefore = l.WorldRect().Center();
    t.SetPivot(Vector2(0, 0));
    EXPECT_EQ(t.WorldRect(), before);
    EXPECT_EQ(l.WorldRect().Center(), labelBefore);
}

}  // namespace
