#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "binding/DataContext.h"
#include "binding/views/ListDynamicBinder.h"
#include "binding/views/ListTestSupport.h"
#include "engine/math/Vector2.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"

using namespace listtest;
using binding::ListDynamicBinder;
using engine::GameObject;
using engine::LogType;
using engine::Vector2;

namespace {

// The virtualised list scene: a 300 x 450 scroll view at the screen's centre whose rows
// are 100 high.
class ListDynamicBinderTest : public ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        rows = std::make_shared<RowsModel>();
    }

    void Fill(int count) {
        for (int i = 0; i < count; ++i)
            rows->Rows()->Add(MakeItem("row " + std::to_string(i)));
    }
    // Loads the scene and runs the two frames after which the binder has bound.
    void Open(const std::string& scene = "VirtualList") {
        Load(scene);
        Publish(rows, "Rows");
        Frame();
        Frame();
    }
    ListDynamicBinder& Binder() {
        return *Find("Canvas/Scroll")->GetComponent<ListDynamicBinder>();
    }
    engine::RectTransform& Content() { return *Find("Canvas/Scroll/Content")->GetRectTransform(); }
    void ScrollTo(float y) {
        Content().SetAnchoredPosition({0, y});
        Frame();
    }

    // Row index -> its view, from the binding.
    std::map<int, GameObject*> Shown() {
        std::map<int, GameObject*> shown;
        for (const auto& [index, item] : Binder().GetBinding()->BindingDictionary())
            shown[index] = item.view.Get();
        return shown;
    }
    std::vector<int> ShownIndices() {
        std::vector<int> indices;
        for (const auto& entry : Shown())
            indices.push_back(entry.first);
        return indices;
    }
    static int WritesOf(GameObject& view) {
        return view.GetTransform().Find("Label")->GetGameObject().GetComponent<RowLabel>()->writes;
    }

    std::shared_ptr<RowsModel> rows;
};

TEST_F(ListDynamicBinderTest, OnlyTheVisibleRowsExistLaidOutAtTheirIndex) {
    Fill(100);
    Open();
    EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Content().SizeDelta(), Vector2(0, 10000));

    ScrollTo(250);
    ASSERT_EQ(ShownIndices(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    const float width = Content().GetRect().width;
    EXPECT_EQ(width, 300);
    for (const auto& [index, view] : Shown()) {
        SCOPED_TRACE(index);
        EXPECT_EQ(view->GetRectTransform()->AnchoredPosition(),
                  Vector2(width / 2, -(index + 0.5f) * 100));
        EXPECT_EQ(view->GetRectTransform()->SizeDelta(), Vector2(width, 100));
        EXPECT_EQ(view->Name(), "ListRow " + std::to_string(index));
        EXPECT_EQ(LabelOf(*view), "row " + std::to_string(index));
        EXPECT_EQ(view->GetTransform().Parent(), static_cast<engine::Transform*>(&Content()));
    }
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
}

TEST_F(ListDynamicBinderTest, AHorizontalListRunsAlongX) {
    Fill(100);
    Open("HorizontalList");
    EXPECT_EQ(Content().SizeDelta(), Vector2(10000, 0));
    Content().SetAnchoredPosition({250, 0});
    Frame();
    ASSERT_EQ(ShownIndices(), (std::vector<int>{2, 3, 4, 5}));
    const float height = Content().GetRect().height;
    EXPECT_EQ(height, 450);
    for (const auto& [index, view] : Shown()) {
        EXPECT_EQ(view->GetRectTransform()->AnchoredPosition(),
                  Vector2((index + 0.5f) * 100, height / 2));
        EXPECT_EQ(view->GetRectTransform()->SizeDelta(), Vector2(100, height));
    }
}

TEST_F(ListDynamicBinderTest, AnEmptyListShowsNoRowsAndHasNoLength) {
    Fill(3);
    Open();
    EXPECT_EQ(ShownIndices().size(), 3u);
    rows->Rows()->Clear();
    EXPECT_TRUE(ShownIndices().empty());
    EXPECT_EQ(Content().SizeDelta(), Vector2(0, 0));
    EXPECT_TRUE(ActiveChildren(*Find("Canvas/Scroll/Content")).empty());
}

TEST_F(ListDynamicBinderTest, AScrollPastTheEndKeepsTheLastRow) {
    Fill(100);
    Open();
    ScrollTo(20000);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{99}));
    ScrollTo(-5000);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{0}));
}

TEST_F(ListDynamicBinderTest, AnAddedElementRebuildsEveryVisibleRow) {
    Fill(100);
    Open();
    ScrollTo(250);
    std::map<int, int> writes;
    for (const auto& [index, view] : Shown())
        writes[index] = WritesOf(*view);
    rows->Rows()->Add(MakeItem("new"));
    EXPECT_EQ(Content().SizeDelta(), Vector2(0, 10100));
    ASSERT_EQ(ShownIndices(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    for (const auto& [index, view] : Shown())
        EXPECT_EQ(WritesOf(*view), writes[index] + 1) << "row " << index << " was bound again";
}

TEST_F(ListDynamicBinderTest, ScrollEventsOfOneFrameCauseOneUpdate) {
    Fill(100);
    Open();
    ScrollTo(250);
    std::map<int, GameObject*> before = Shown();
    std::map<GameObject*, int> writes;
    for (const auto& [index, view] : before)
        writes[view] = WritesOf(*view);

    // Three wheel steps over the list, each moving the content 100 further down the list.
    for (int i = 0; i < 3; ++i)
        engine::EventSystem::Current().ProcessScroll(-1, {500, 500}, {0, -100});
    EXPECT_EQ(Content().AnchoredPosition().y, 550);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{2, 3, 4, 5, 6, 7})) << "nothing before the frame";
    Frame();
    ASSERT_EQ(ShownIndices(), (std::vector<int>{5, 6, 7, 8, 9, 10}));
    for (int kept : {5, 6, 7}) {
        EXPECT_EQ(Shown()[kept], before[kept]) << "a row that stays visible keeps its view";
        EXPECT_EQ(WritesOf(*Shown()[kept]), writes[before[kept]]) << "and is not bound again";
    }

    // Movements that come back within one frame: the one update finds nothing to do.
    auto* scrollRect = Find("Canvas/Scroll")->GetComponent<engine::ScrollRect>();
    before = Shown();
    writes.clear();
    for (const auto& [index, view] : before)
        writes[view] = WritesOf(*view);
    for (float y : {1550.0f, 3550.0f, 550.0f}) {
        Content().SetAnchoredPosition({0, y});
        scrollRect->onValueChanged.Invoke(scrollRect->NormalizedPosition());
    }
    Frame();
    EXPECT_EQ(Shown(), before);
    for (const auto& [index, view] : Shown())
        EXPECT_EQ(WritesOf(*view), writes[view]) << "row " << index << " was not bound again";
}

TEST_F(ListDynamicBinderTest, ABadRowSizeOrPositionShowsNoRows) {
    Fill(100);
    Open();
    Binder().itemSize = 0;
    ScrollTo(250);
    EXPECT_TRUE(ShownIndices().empty());
    EXPECT_TRUE(log_.Contains(LogType::Error, "Invalid itemSize 0"));

    Binder().itemSize = 100;
    ScrollTo(std::numeric_limits<float>::infinity());
    EXPECT_TRUE(ShownIndices().empty());
    EXPECT_TRUE(log_.Contains(LogType::Error, "Invalid scroll position"));
    ScrollTo(3e30f);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{99})) << "a huge position clamps as a float";
    ScrollTo(250);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
}

TEST_F(ListDynamicBinderTest, WithoutAScrollViewItStaysInert) {
    Fill(10);
    Open("UnscrolledList");
    EXPECT_TRUE(log_.Contains(LogType::Error, "Require ScrollRect Component"));
    EXPECT_EQ(log_.Count(LogType::Error), 1u);
    auto* binder = Find("Canvas/List")->GetComponent<ListDynamicBinder>();
    Frame();
    EXPECT_EQ(binder->GetBinding(), nullptr);
    EXPECT_EQ(Find("Canvas")->GetComponent<binding::DataContext>()->BindingList().size(), 0u);
    rows->Rows()->Add(MakeItem("late"));
    Frame();
    EXPECT_EQ(Find("Canvas/List")->GetTransform().ChildCount(), 0);
    EXPECT_EQ(log_.Count(LogType::Error), 1u);
}

TEST_F(ListDynamicBinderTest, AListReplacedOnTheSourceIsFollowed) {
    Fill(3);
    Open();
    auto fresh = std::make_shared<ItemList>();
    fresh->Add(MakeItem("fresh"));
    rows->SetRows(fresh);
    ASSERT_EQ(ShownIndices(), (std::vector<int>{0}));
    EXPECT_EQ(LabelOf(*Shown()[0]), "fresh");
    EXPECT_EQ(Content().SizeDelta(), Vector2(0, 100));

    rows->SetRows(nullptr);
    EXPECT_TRUE(ShownIndices().empty()) << "no list, no rows";
    rows->SetRows(fresh);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{0})) << "the property is still followed";

    // Unbinding after the list was lost still lets go of the source.
    rows->SetRows(nullptr);
    binding::BindingManager::Instance().RemoveSource(rows);
    rows->SetRows(fresh);
    fresh->Add(MakeItem("late"));
    EXPECT_TRUE(ShownIndices().empty()) << "nothing followed once unbound";
}

}  // namespace
