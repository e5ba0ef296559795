/*
 * Checks where the layout groups and the size fitter put rectangles, using screen positions worked
 * out by hand. Each case builds a container with children, sets the group's fields and then
 * triggers layout, either directly through RebuildImmediate or by running a frame. The results are
 * read back from the children's world rectangles, with y growing upwards, so a first row has the
 * largest yMax. The containers share one canvas and the same centre, and the table-driven tests
 * switch each off when its case is done.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

class UiLayoutTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = &MakeCanvas("Canvas");
    }

    // Children of the given sizes, each with a LayoutElement asking for that size.
    std::vector<RectTransform*> AddChildren(GameObject& parent, const std::vector<Vector2>& sizes) {
        // The pointers come back in the order the children were added, which is the order the
        // groups place them in, so index i matches entry i of the expected lists.
        std::vector<RectTransform*> out;
        for (size_t i = 0; i < sizes.size(); ++i) {
            GameObject& child = MakeRect("Child" + std::to_string(i), parent, {}, sizes[i]);
            auto& element = child.AddComponent<LayoutElement>();
            // The rectangle and the preferred size are equal on purpose: a group that leaves sizes
            // alone uses the first, and one that controls them starts from the second.
            element.preferredWidth = sizes[i].x;
            element.preferredHeight = sizes[i].y;
            out.push_back(child.GetRectTransform());
        }
        return out;
    }

    GameObject* canvas_ = nullptr;
};

TEST_F(UiLayoutTest, HorizontalGroupPlacesChildrenByAlignmentControlAndExpansion) {
    struct Case {
        const char* what;
        TextAnchor alignment;
        bool control;
        bool expandWidth;
        bool expandHeight;
        std::vector<float> xMin, width, yMax, height;
    };
    // Container 400 x 100 at x 300..700, y 450..550; padding left 5, top 5; spacing 10.
    const Case cases[] = {
        {"own sizes from the top-left",
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         {305, 365, 475},
         {50, 100, 30},
         {545, 545, 545},
         {20, 40, 30}},
        {"own sizes centred",
         TextAnchor::MiddleCenter,
         false,
         false,
         false,
         {402.5f, 462.5f, 572.5f},
         {50, 100, 30},
         {507.5f, 517.5f, 512.5f},
         {20, 40, 30}},
        {"controlled and expanded",
         TextAnchor::UpperLeft,
         true,
         true,
         true,
         {305, 430, 605},
         {115, 165, 95},
         {545, 545, 545},
         {95, 95, 95}},
    };
    for (const Case& c : cases) {
        GameObject& row = MakeRect(c.what, *canvas_, {}, {400, 100});
        auto& group = row.AddComponent<HorizontalLayoutGroup>();
        group.padding.left = 5;
        group.padding.top = 5;
        group.spacing = 10;
        group.childAlignment = c.alignment;
        group.childControlWidth = group.childControlHeight = c.control;
        group.childForceExpandWidth = c.expandWidth;
        group.childForceExpandHeight = c.expandHeight;
        auto children = AddChildren(row, {{50, 20}, {100, 40}, {30, 30}});
        // Lays out this row at once, without a frame, so the children and the group's settings
        // must be in place before it.
        group.RebuildImmediate();
        for (size_t i = 0; i < children.size(); ++i) {
            const Rect r = children[i]->WorldRect();
            EXPECT_NEAR(r.XMin(), c.xMin[i], 1e-3f) << c.what << " child " << i;
            EXPECT_NEAR(r.width, c.width[i], 1e-3f) << c.what << " child " << i;
            EXPECT_NEAR(r.YMax(), c.yMax[i], 1e-3f) << c.what << " child " << i;
            EXPECT_NEAR(r.height, c.height[i], 1e-3f) << c.what << " child " << i;
        }
        row.SetActive(false);
    }
}

// Rows advance by 50 + 10 = 60 downwards. Three columns need 3 x 100 + 2 x 10 = 320 of the 400,
// while a fourth would need 430, so the flexible grid wraps after three. With two columns from the
// upper right, the block still starts at the container's left edge; the corner just reverses the
// order within it, so the first cell is at 410 and the second at 300.
TEST_F(UiLayoutTest, GridFillsRowsFromItsStartCorner) {
    struct Case {
        const char* what;
        GridConstraint constraint;
        GridCorner corner;
        std::vector<Vector2> topLeft;
    };
    // Container 400 x 300 at x 300..700, y 350..650; cells 100 x 50, spacing 10.
    const Case cases[] = {
        {"three columns fit",
         GridConstraint::Flexible,
         GridCorner::UpperLeft,
         {{300, 650}, {410, 650}, {520, 650}, {300, 590}, {410, 590}}},
        {"two fixed columns from the top-right",
         GridConstraint::FixedColumnCount,
         GridCorner::UpperRight,
         {{410, 650}, {300, 650}, {410, 590}, {300, 590}, {410, 530}}},
    };
    for (const Case& c : cases) {
        GameObject& grid = MakeRect(c.what, *canvas_, {}, {400, 300});
        auto& group = grid.AddComponent<GridLayoutGroup>();
        group.cellSize = {100, 50};
        group.spacing = {10, 10};
        // The column count itself is not set here, so the second case depends on the group's
        // default being two.
        group.constraint = c.constraint;
        group.startCorner = c.corner;
        std::vector<RectTransform*> cells;
        for (int i = 0; i < 5; ++i)
            cells.push_back(MakeRect("Cell", grid, {}, {10, 10}).GetRectTransform());
        Frame();  // the UI update lays out every canvas after LateUpdate
        for (size_t i = 0; i < cells.size(); ++i) {
            const Rect r = cells[i]->WorldRect();
            EXPECT_NEAR(r.XMin(), c.topLeft[i].x, 1e-3f) << c.what << " cell " << i;
            EXPECT_NEAR(r.YMax(), c.topLeft[i].y, 1e-3f) << c.what << " cell " << i;
            // The cells were made 10 x 10, so a width of 100 shows that the grid imposes its cell
            // size.
            EXPECT_NEAR(r.width, 100, 1e-3f);
        }
        // Frame lays out the active canvases as a whole, so a finished grid is switched off before
        // the next one is built in the same place.
        grid.SetActive(false);
    }
}

TEST_F(UiLayoutTest, FitterSizesAListAndATextAndDisabledGroupsLeaveChildrenAlone) {
    GameObject& list = MakeRect("List", *canvas_, {}, {200, 10});
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    group.padding = {0, 0, 10, 10};
    group.spacing = 5;
    // With height control on and expansion off, the children get exactly their preferred heights,
    // and the fitter can add these up without spare space coming in.
    group.childControlHeight = true;
    group.childForceExpandHeight = false;
    list.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    auto children = AddChildren(list, {{200, 40}, {200, 60}});
    // Shares the list's parent with the two placed children but must affect neither the total
    // height nor their positions. Another child taking part would add at least one more spacing of
    // 5.
    GameObject& loose = MakeRect("Loose", list, {0, 0}, {20, 20});
    loose.AddComponent<LayoutElement>().ignoreLayout = true;

    GameObject& label = MakeRect("Label", *canvas_, {0, -300}, {10, 10});
    auto& text = label.AddComponent<Text>();
    text.SetFontSize(20);
    text.SetText("Hello world");
    auto& labelFitter = label.AddComponent<ContentSizeFitter>();
    labelFitter.horizontalFit = labelFitter.verticalFit = FitMode::PreferredSize;

    Frame();
    // Top padding, first child, spacing, second child and bottom padding make 125, replacing the
    // height of 10 the list was made with.
    EXPECT_NEAR(list.GetRectTransform()->GetRect().height, 10 + 40 + 5 + 60 + 10, 1e-3f);
    const float top = list.GetRectTransform()->WorldRect().YMax();
    EXPECT_NEAR(children[0]->WorldRect().YMax(), top - 10, 1e-3f);
    // The second child starts below the top padding, the first child and one spacing: 10 + 40 + 5
    // = 55.
    EXPECT_NEAR(children[1]->WorldRect().YMax(), top - 55, 1e-3f);
    // The list grows about its centre at y = 500, so a child left alone stays there although the
    // list's top edge has moved.
    EXPECT_NEAR(loose.GetRectTransform()->WorldRect().Center().y, 500, 1e-3f) << "ignored";
    // 11 characters x 0.5 x 20 wide, one line of 1.2 x 20.
    EXPECT_NEAR(label.GetRectTransform()->GetRect().width, 110, 1e-3f);
    EXPECT_NEAR(label.GetRectTransform()->GetRect().height, 24, 1e-3f);

    group.SetEnabled(false);
    // The fitter still resizes the list; the child keeps the anchored position it was given.
    children[0]->SetAnchoredPosition({7, 7});
    Frame();
    // An enabled group would have moved the child back to its slot during that frame.
    EXPECT_EQ(children[0]->AnchoredPosition(), Vector2(7, 7)) << "a disabled group moves nothing";
}

}  // namespace
}  // namespace engine::testing
