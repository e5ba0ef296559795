#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/fields/Fields.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Signal.h"
#include "engine/object/Subscription.h"
#include "engine/routine/Routine.h"
#include "ui/canvas/CanvasData.h"

namespace engine {
class ScrollRect;
}  // namespace engine

namespace ui {

// Shows a CanvasData through the scroll view on its object without making all of it: only
// the nodes of the strips that overlap the visible part of the content exist as objects.
// A strip scrolling in creates its nodes from per-template pools; a node goes back to its
// pool when the last visible strip holding it scrolls out; shown objects keep node order
// among their siblings. At most one refresh a frame, after the frame's scrolling.
class CanvasPrinter : public engine::Component {
public:
    using Node = CanvasData::Node;
    using Section = CanvasData::Section;

    class Widget {
    public:
        const Node* node = nullptr;
        engine::Ref<engine::RectTransform> transform;
        int referencedCount = 0;  // visible strips holding the node

        std::string ToString() const;
    };

    struct ObjectEventArgs {
        const Node* node = nullptr;
        engine::GameObject* instance = nullptr;
    };
    using ObjectDelegate = engine::Signal<const ObjectEventArgs&>;

    engine::Ref<CanvasData> data;
    engine::Ref<engine::Transform> parent;  // default: the scroll view's content
    bool enableDebug = false;

    ObjectDelegate ObjectCreated;
    ObjectDelegate ObjectDestroyed;

    // The content's anchored position at set-up; later calls change nothing on screen.
    void ResetContentPos(const engine::Vector2& anchorPos) { resetContentAnchorPos_ = anchorPos; }
    void Rebuild() { dirtyFlag_ = true; }
    void RefreshView();
    void OnScrollRectChanged(const engine::Vector2& /*pos*/) { dirtyFlag_ = true; }

    Widget* GetWidget(const Node* node) const;
    const std::vector<std::unique_ptr<Widget>>& Widgets() const { return widgetList_; }
    const std::vector<const Section*>& VisibleSections() const { return sectionList_; }
    const engine::Rect& ViewRect() const { return viewRect_; }
    bool IsSetUp() const { return setUp_; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("data", &CanvasPrinter::data),
                               engine::Field("parent", &CanvasPrinter::parent),
                               engine::Field("enableDebug", &CanvasPrinter::enableDebug));
    }

private:
    engine::Routine SetUpNextFrame();
    void SetUp();
    void CalculateViewRect();
    // False (with one warning) for a canvas that cannot be cut into strips.
    bool UpdateVisibleSectionList();
    bool CheckSectionChanged() const;
    void GetAddedSectionList(std::vector<const Section*>& result) const;
    void GetRemovedSectionList(std::vector<const Section*>& result) const;
    Widget* CreateWidget(const Node& node);
    void DestroyWidget(Widget& widget);
    void SortWidgetList();
    engine::GameObject& CreateView(const engine::GameObject& prefab);
    void DestroyView(const engine::GameObject* prefab, engine::GameObject& view);
    void ClearViewPool();
    // Logs the item's text form with enableDebug.
    template <class Item>
    void Debug(std::string_view format, const Item& item);

    engine::Ref<engine::RectTransform> content_;
    engine::Ref<engine::ScrollRect> scrollRect_;
    engine::Rect viewRect_;
    bool dirtyFlag_ = false;
    bool setUp_ = false;
    bool warnedUnusable_ = false;
    engine::Vector2 resetContentAnchorPos_;
    std::vector<const Section*> sectionList_;
    std::vector<const Section*> newSectionList_;
    std::vector<const Section*> tempList_;
    std::vector<std::unique_ptr<Widget>> widgetList_;
    std::unordered_map<const Node*, Widget*> widgetDictionary_;
    std::unordered_map<const engine::GameObject*, std::deque<engine::Ref<engine::GameObject>>>
        viewPool_;
    engine::Subscription scrollListener_;
};

}  // namespace ui
