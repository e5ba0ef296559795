/*
 * Scrolls a canvas divided into strips and checks which node objects the printer creates, shares,
 * pools and destroys. SetUp fills data_, and MakePrinter builds the canvas, view, content and
 * scroll view around it and records the printer's events in events_. Set-up takes two frames, so
 * tests run both before they look at the result, and changes to the data come before them. After
 * that ScrollTo moves the content and runs a frame, and Visible, Shown and ObjectOf read what came
 * of it.
 */
#include "ui/canvas/CanvasPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/RectTransform.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UiTestSupport.h"

namespace {

using engine::GameObject;
using engine::LogType;
using engine::Vector2;
using ui::CanvasData;
using ui::CanvasPrinter;

// A canvas 1000 wide in five strips of 200 seen through a viewport 300 wide. Node "n1" lies
// across strips 0 and 1; node "n2" draws below all others (index -1).
class CanvasPrinterTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        treeTemplate_ = &Template("Tree");
        rockTemplate_ = &Template("Rock");
        data_.SetName("Forest");
        data_.width = 1000;
        data_.height = 400;
        data_.sectionWidth = 200;
        struct Row {
            int index;
            GameObject* prefab;
            float x;
        };
        // The first value is the drawing order, while a node's place in this list is what the
        // strips and the names n0 to n5 refer to. They differ only for n2, whose -1 puts it behind
        // n0 and n1.
        for (const Row& row :
             {Row{0, treeTemplate_, 50}, Row{1, treeTemplate_, 200}, Row{-1, rockTemplate_, 300},
              Row{3, treeTemplate_, 500}, Row{4, rockTemplate_, 700}, Row{5, treeTemplate_, 900}}) {
            CanvasData::Node node;
            node.index = row.index;
            node.prefab = row.prefab;
            node.anchoredPosition = Vector2(row.x, -100);
            node.sizeDelta = Vector2(40, 60);
            node.eulerAngle = engine::Vector3(0, 0, 15);
            data_.nodeList.push_back(node);
        }
        // The numbers are places in nodeList. n1 stands in the first two lists, which makes it the
        // node that two strips share.
        for (const std::vector<int>& nodes :
             std::vector<std::vector<int>>{{0, 1}, {1, 2}, {3}, {4}, {5}}) {
            CanvasData::Section section;
            section.index = static_cast<int>(data_.sectionList.size());
            section.nodeIndexList = nodes;
            data_.sectionList.push_back(section);
        }
        // Resolves the listed places into each section's children, so a test that edits
        // nodeIndexList has to call it again.
        data_.OnEnable();
    }

    static GameObject& Template(const std::string& name) {
        GameObject& object = GameObject::CreateUI(name);
        // Inactive, so the template itself is not on show; an object made from it has to be
        // activated before Shown will list it.
        object.SetActive(false);
        return object;
    }

    CanvasPrinter& MakePrinter() {
        GameObject& canvas = GameObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        GameObject& view = GameObject::CreateUI("Map");
        view.GetTransform().SetParent(&canvas.GetTransform(), false);
        view.GetRectTransform()->SetSizeDelta(Vector2(300, 400));
        GameObject& content = GameObject::CreateUI("Content");
        content.GetTransform().SetParent(&view.GetTransform(), false);
        content_ = content.GetRectTransform();
        // With anchors and pivot at the top left, the content's x is the negative of the view's
        // left edge: x = -250 shows 250 to 550.
        content_->SetAnchorMin(Vector2(0, 1));
        content_->SetAnchorMax(Vector2(0, 1));
        content_->SetPivot(Vector2(0, 1));
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        scroll.SetContent(content_);
        // Free movement without inertia keeps the content exactly where ScrollTo puts it. A
        // clamped or elastic scroll view would pull it back from beyond the ends, which one test
        // visits on purpose.
        scroll.SetMovement(engine::ScrollMovementType::Unrestricted);
        scroll.SetInertia(false);
        auto& printer = view.AddComponent<CanvasPrinter>();
        printer.data = &data_;
        // Subscribed before the first frame, so the objects created during set-up are recorded
        // too.
        created_ = printer.ObjectCreated.Subscribe(
            [this](const CanvasPrinter::ObjectEventArgs& e) { events_.push_back("+" + Name(e)); });
        destroyed_ = printer.ObjectDestroyed.Subscribe(
            [this](const CanvasPrinter::ObjectEventArgs& e) { events_.push_back("-" + Name(e)); });
        return printer;
    }

    // The node's name in the events: "n" and its place in nodeList.
    std::string Name(const CanvasPrinter::ObjectEventArgs& e) const {
        // The event points into nodeList, so the distance from its start is the node's place. This
        // holds only while the vector is not reallocated.
        return "n" + std::to_string(e.node - data_.nodeList.data());
    }

    void ScrollTo(float x) {
        content_->SetAnchoredPosition(Vector2(x, 0));
        Frame();
    }

    std::vector<int> Visible(const CanvasPrinter& printer) const {
        std::vector<int> strips;
        for (const CanvasData::Section* section : printer.VisibleSections())
            strips.push_back(section->index);
        return strips;
    }

    GameObject* ObjectOf(const CanvasPrinter& printer, int node) const {
        // Widgets are found by the node's address, so callers must pass nodes of data_ itself and
        // not copies. A node that no visible strip holds has no widget and gives null.
        CanvasPrinter::Widget* widget = printer.GetWidget(&data_.nodeList[node]);
        return widget ? &widget->transform->GetGameObject() : nullptr;
    }

    // Active children of the content, in sibling order, as node names.
    std::vector<std::string> Shown(const CanvasPrinter& printer) const {
        std::vector<std::string> names;
        for (engine::Transform* child : content_->Children()) {
            // Pooled objects remain under the content as inactive children and must not count as
            // shown.
            if (!child->GetGameObject().ActiveSelf())
                continue;
            for (size_t n = 0; n < data_.nodeList.size(); ++n)
                if (ObjectOf(printer, static_cast<int>(n)) == &child->GetGameObject())
                    names.push_back("n" + std::to_string(n));
        }
        return names;
    }

    CanvasData data_;
    GameObject* treeTemplate_ = nullptr;
    GameObject* rockTemplate_ = nullptr;
    engine::RectTransform* content_ = nullptr;
    std::vector<std::string> events_;
    engine::Subscription created_;
    engine::Subscription destroyed_;
};

TEST_F(CanvasPrinterTest, ShowsTheStripsInViewAndSwapsThemWhenScrolled) {
    CanvasPrinter& printer = MakePrinter();
    Frame();  // set-up waits a frame
    EXPECT_FALSE(printer.IsSetUp());
    Frame();
    ASSERT_TRUE(printer.IsSetUp());
    EXPECT_EQ(content_->SizeDelta(), Vector2(1000, 400));
    // The view covers 0 to 300, which touches strip 0 (0 to 200) and strip 1 (200 to 400).
    EXPECT_EQ(Visible(printer), (std::vector<int>{0, 1}));
    // n1 belongs to both strips but is created once; the second strip only raises its count to 2.
    EXPECT_EQ(events_, (std::vector<std::string>{"+n0", "+n1", "+n2"}));
    EXPECT_EQ(Shown(printer), (std::vector<std::string>{"n2", "n0", "n1"}));  // by index
    const engine::RectTransform* placed = ObjectOf(printer, 1)->GetRectTransform();
    EXPECT_EQ(placed->AnchoredPosition(), Vector2(200, -100));
    EXPECT_EQ(placed->SizeDelta(), Vector2(40, 60));
    EXPECT_NEAR(placed->LocalEulerAngles().z, 15, 1e-3);
    EXPECT_EQ(printer.GetWidget(&data_.nodeList[1])->referencedCount, 2);

    GameObject* shared = ObjectOf(printer, 1);
    GameObject* leaving = ObjectOf(printer, 0);
    events_.clear();
    ScrollTo(-250);
    EXPECT_EQ(printer.ViewRect(), engine::Rect(250, 0, 300, 400));
    EXPECT_EQ(Visible(printer), (std::vector<int>{1, 2}));
    // The arriving strip is added before the leaving one is removed. In the other order, a node
    // held by both could drop to no references in between and lose its object.
    EXPECT_EQ(events_, (std::vector<std::string>{"+n3", "-n0"}));
    EXPECT_EQ(ObjectOf(printer, 1), shared);  // held by strip 1 too: kept throughout
    EXPECT_EQ(printer.GetWidget(&data_.nodeList[1])->referencedCount, 1);
    EXPECT_EQ(ObjectOf(printer, 0), nullptr);
    EXPECT_FALSE(leaving->ActiveSelf());  // pooled
    EXPECT_EQ(Shown(printer), (std::vector<std::string>{"n2", "n1", "n3"}));
}

TEST_F(CanvasPrinterTest, ScrollingPastEitherEndKeepsTheEndStrip) {
    struct Case {
        float contentX;
        std::vector<int> strips;
    };
    CanvasPrinter& printer = MakePrinter();
    Frame();
    Frame();
    // At 100 the view covers -100 to 200: the left edge is held at strip 0 and the right edge
    // falls on strip 1, as 200 / 200 = 1. At -650 it covers 650 to 950, strips 3 and 4. The values
    // of 1e30 divided by 200 are far outside the range of int, so limiting the strip number only
    // after a conversion would be too late.
    for (const Case& c : {Case{100, {0, 1}}, Case{-5000, {4}}, Case{-1e30f, {4}}, Case{1e30f, {0}},
                          Case{-650, {3, 4}}}) {
        SCOPED_TRACE(c.contentX);
        ScrollTo(c.contentX);
        EXPECT_EQ(Visible(printer), c.strips);
    }
}

TEST_F(CanvasPrinterTest, ARefreshWithTheSameStripsChangesNothing) {
    CanvasPrinter& printer = MakePrinter();
    Frame();
    Frame();
    events_.clear();
    // Out of order on purpose: a refresh that re-sorted would put it back.
    ObjectOf(printer, 2)->GetTransform().SetAsLastSibling();
    const std::vector<std::string> before = Shown(printer);
    // Rebuild asks for a refresh directly and the scroll below through the scroll view. At -50 the
    // view covers 50 to 350, which touches the same two strips.
    printer.Rebuild();
    ScrollTo(-50);  // still strips 0 and 1
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(Shown(printer), before);
}

TEST_F(CanvasPrinterTest, ANodeOfTwoStripsGoesOnlyWhenBothHaveLeft) {
    CanvasPrinter& printer = MakePrinter();
    Frame();
    Frame();
    // Strip 0 leaves here, which lowers n1's count from 2 to 1, so its object must still exist.
    ScrollTo(-250);
    ASSERT_NE(ObjectOf(printer, 1), nullptr);
    events_.clear();
    ScrollTo(-450);  // strips 2 and 3
    EXPECT_EQ(ObjectOf(printer, 1), nullptr);
    EXPECT_EQ(events_, (std::vector<std::string>{"+n4", "-n1", "-n2"}));
}

TEST_F(CanvasPrinterTest, APooledObjectIsReusedByTheNextNodeOfItsTemplate) {
    CanvasPrinter& printer = MakePrinter();
    Frame();
    Frame();
    ScrollTo(-250);  // n0's tree goes back to its pool
    GameObject* pooled = nullptr;
    // Only n0 has left so far, so the single inactive child is its object.
    for (engine::Transform* child : content_->Children())
        if (!child->GetGameObject().ActiveSelf())
            pooled = &child->GetGameObject();
    ASSERT_NE(pooled, nullptr);
    // n5 takes the tree that n0 gave back. The rock of n2 is no use to n4, because new strips are
    // filled before strip 1 leaves and returns it.
    ScrollTo(-650);  // strips 3 and 4: n5 is a tree
    EXPECT_EQ(ObjectOf(printer, 5), pooled);
    EXPECT_TRUE(pooled->ActiveSelf());
    EXPECT_EQ(pooled->GetRectTransform()->AnchoredPosition(), Vector2(900, -100));
    EXPECT_EQ(&pooled->GetTransform().Parent()->GetGameObject(), &content_->GetGameObject());
    EXPECT_NE(ObjectOf(printer, 4), nullptr);  // a rock: its own pool was empty
}

TEST_F(CanvasPrinterTest, TearDownDestroysShownAndPooledObjectsWithoutEvents) {
    CanvasPrinter& printer = MakePrinter();
    Frame();
    Frame();
    ScrollTo(-250);
    ASSERT_EQ(content_->ChildCount(), 4);  // three shown, one pooled
    events_.clear();
    // Destroys the component alone, so the content object survives and its children can still be
    // counted.
    engine::Lifecycle::Destroy(printer);
    Frame();
    EXPECT_EQ(content_->ChildCount(), 0);
    EXPECT_TRUE(events_.empty());
    ScrollTo(-650);  // the scroll view no longer reaches the printer
    EXPECT_EQ(content_->ChildCount(), 0);
}

TEST_F(CanvasPrinterTest, DebugLinesNameStripsAndWidgets) {
    CanvasPrinter& printer = MakePrinter();
    printer.enableDebug = true;
    Frame();
    Frame();
    ScrollTo(-250);
    EXPECT_TRUE(log_.Contains(LogType::Info, "Add section: (Section: 0)"));
    // The ref shown is the count at the time of logging: 0 when a widget is created, before its
    // strip is counted, 1 when strip 1 finds n1 already made, and 0 again when n0 goes with strip
    // 0.
    EXPECT_TRUE(log_.Contains(LogType::Info, "CreateWidget (Widget: prefab=Tree, ref=0, rt=Tree)"));
    EXPECT_TRUE(log_.Contains(LogType::Info,
                              "Widget is already created. (Widget: prefab=Tree, ref=1, rt=Tree)"));
    EXPECT_TRUE(log_.Contains(LogType::Info, "Remove section: (Section: 0)"));
    EXPECT_TRUE(
        log_.Contains(LogType::Info, "DestroyWidget (Widget: prefab=Tree, ref=0, rt=Tree)"));
}

TEST_F(CanvasPrinterTest, ACanvasWithoutUsableStripsShowsNothingWithOneWarning) {
    struct Case {
        const char* name;
        float sectionWidth;
        bool strips;
    };
    for (const Case& c : {Case{"no strips", 200, false}, Case{"width 0", 0, true},
                          Case{"negative width", -200, true}}) {
        SCOPED_TRACE(c.name);
        data_.sectionWidth = c.sectionWidth;
        if (!c.strips)
            data_.sectionList.clear();
        CanvasPrinter& printer = MakePrinter();
        Frame();
        Frame();
        ScrollTo(-250);
        EXPECT_TRUE(printer.Widgets().empty());
        EXPECT_TRUE(events_.empty());
        // The scroll gives the printer another occasion to warn, so a count of 1 shows that the
        // warning is not repeated.
        EXPECT_EQ(log_.Count(LogType::Warning), 1u);
        // Removed at once, with the log cleared after it, so that the next case counts only its
        // own warning.
        engine::Lifecycle::DestroyImmediate(printer.GetGameObject());
        log_.Clear();
    }
}

TEST_F(CanvasPrinterTest, AStripEntryOutsideTheNodeListIsSkippedWithAnError) {
    // The list has six nodes, so 99 lies past the end and -1 before the start. Each costs one
    // error, and 0 and 1 remain as the two children.
    data_.sectionList[0].nodeIndexList = {0, 99, -1, 1};
    data_.OnEnable();
    EXPECT_EQ(log_.Count(LogType::Error), 2u);
    EXPECT_TRUE(log_.Contains(LogType::Error, "(Section: 0) lists node 99"));
    ASSERT_EQ(data_.sectionList[0].children.size(), 2u);
    CanvasPrinter& printer = MakePrinter();
    Frame();
    Frame();
    // Strip 0 brings n0 and n1 and strip 1 brings n1 and n2, which makes three different widgets.
    EXPECT_EQ(printer.Widgets().size(), 3u);
}

TEST_F(CanvasPrinterTest, WithoutDataItLogsTheFieldAndDoesNothing) {
    CanvasPrinter& printer = MakePrinter();
    // Cleared before the first frame, so that set-up itself meets the missing data.
    printer.data = nullptr;
    Frame();
    Frame();
    EXPECT_TRUE(log_.Contains(LogType::Error, "data is not set"));
    EXPECT_FALSE(printer.IsSetUp());
    ScrollTo(-250);
    EXPECT_EQ(content_->ChildCount(), 0);
}

}  // namespace
