/*
 * Turns scroll movement into a small, changing set of live UI objects. Start defers set-up by one
 * frame; set-up caches the scroll view and its content and subscribes to scrolling. Scroll events
 * only raise a flag, which LateUpdate turns into one refresh. A refresh converts the visible
 * rectangle into a run of strips, compares it with the run shown before, and counts widget
 * references up for arriving strips and down for leaving ones. A widget at zero gives its object
 * to a pool keyed by prefab, where the next creation looks first.
 */
#include "ui/canvas/CanvasPrinter.h"

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/Instantiate.h"
#include "engine/system/Log.h"
#include "engine/ui/ScrollRect.h"

namespace ui {

using engine::GameObject;
using engine::Log;

std::string CanvasPrinter::Widget::ToString() const {
    const GameObject* prefab = node && node->prefab ? node->prefab.Get() : nullptr;
    return core::Format("(Widget: prefab={0}, ref={1}, rt={2})",
                        prefab ? prefab->Name() : std::string("null"), referencedCount,
                        transform ? transform->GetGameObject().Name() : std::string("null"));
}

template <class Item>
void CanvasPrinter::Debug(std::string_view format, const Item& item) {
    // Formatted only when asked for: refreshes run while the player scrolls.
    if (enableDebug)
        Log::Info(core::Format(format, item.ToString()), this);
}

void CanvasPrinter::Start() {
    StartRoutine(SetUpNextFrame());
}

engine::Routine CanvasPrinter::SetUpNextFrame() {
    co_await engine::NextFrame{};
    SetUp();
}

// Each missing reference logs an error and returns before setUp_ is raised, which leaves
// RefreshView doing nothing.
void CanvasPrinter::SetUp() {
    scrollRect_ = GetGameObject().GetComponent<engine::ScrollRect>();
    if (!scrollRect_) {
        Log::Error("CanvasPrinter " + GetGameObject().Name() + ": scrollRect is missing", this);
        return;
    }
    content_ = scrollRect_->Content();
    if (!content_) {
        Log::Error("CanvasPrinter " + GetGameObject().Name() + ": the scroll view has no content",
                   this);
        return;
    }
    if (!data) {
        Log::Error("CanvasPrinter " + GetGameObject().Name() + ": data is not set", this);
        return;
    }
    if (!parent)
        parent = engine::Ref<engine::Transform>(content_.Get());
    // The content takes the size of the whole canvas, so the scroll range is right although few
    // nodes exist as objects.
    content_->SetSizeDelta(engine::Vector2(data->width, data->height));
    content_->SetAnchoredPosition(resetContentAnchorPos_);
    // With empty lists, the first refresh treats every visible strip as newly arrived.
    sectionList_.clear();
    newSectionList_.clear();
    tempList_.clear();
    widgetList_.clear();
    widgetDictionary_.clear();
    viewPool_.clear();
    // Raised by hand so that the first strips appear without waiting for a scroll event.
    dirtyFlag_ = true;
    setUp_ = true;
    scrollListener_ = scrollRect_->onValueChanged.AddListener(
        [this](const engine::Vector2& pos) { OnScrollRectChanged(pos); });
}

void CanvasPrinter::LateUpdate() {
    if (!dirtyFlag_)
        return;
    // Cleared before the refresh, so a Rebuild called from an ObjectCreated or ObjectDestroyed
    // handler is kept for the next frame.
    dirtyFlag_ = false;
    RefreshView();
}

void CanvasPrinter::CalculateViewRect() {
    const engine::Vector2 position = content_->AnchoredPosition();
    engine::RectTransform* viewport = scrollRect_->Viewport();
    // Without a viewport the object's own rectangle is used; with neither, the size is zero, which
    // still selects one strip.
    if (!viewport)
        viewport = GetGameObject().GetRectTransform();
    const engine::Vector2 size = viewport ? viewport->GetRect().Size() : engine::Vector2();
    // The content moves opposite to the view, so x is negated: content at x = -300 behind a
    // viewport 800 wide shows 300 to 1100.
    viewRect_ = engine::Rect(-position.x, position.y, size.x, size.y);
}

bool CanvasPrinter::UpdateVisibleSectionList() {
    const std::vector<Section>& sections = data->sectionList;
    // Written as !(width > 0) so that a NaN width is refused along with zero and negative ones.
    // The emptied list makes RefreshView remove whatever is still shown.
    if (sections.empty() || !(data->sectionWidth > 0)) {
        if (!warnedUnusable_)
            Log::Warning(core::Format("CanvasPrinter {0}: {1} has {2} strips of width {3}; "
                                      "nothing is shown",
                                      GetGameObject().Name(), data->Name(), sections.size(),
                                      data->sectionWidth),
                         this);
        warnedUnusable_ = true;
        newSectionList_.clear();
        return false;
    }
    // Clamped as floats, so a far scroll cannot overflow the conversion to an index.
    const float last = static_cast<float>(sections.size() - 1);
    // Maps an x to a strip index held within the list. With 5 strips of width 100, x = 250 gives
    // 2, x = -30 gives 0 and x = 900 gives 4.
    const auto strip = [&](float x) {
        const float k = std::trunc(x / data->sectionWidth);
        return static_cast<size_t>(k >= 0 ? std::min(k, last) : 0.0f);
    };
    const size_t first = strip(viewRect_.XMin());
    const size_t end = strip(viewRect_.XMax());
    newSectionList_.clear();
    // The end is inclusive, so a strip touched only by the right edge counts too. The stored
    // pointers lead into data->sectionList, whose elements must stay in place while they are
    // shown.
    for (size_t k = first; k <= end; ++k)
        newSectionList_.push_back(&sections[k]);
    return true;
}

// Compares addresses in order, so a refresh over the same strips stops here and touches no widget,
// even after Rebuild.
bool CanvasPrinter::CheckSectionChanged() const {
    return newSectionList_ != sectionList_;
}

// New strips minus shown ones: going from strips 1, 2, 3 to 2, 3, 4 gives 4.
void CanvasPrinter::GetAddedSectionList(std::vector<const Section*>& result) const {
    result.clear();
    for (const Section* section : newSectionList_)
        if (std::find(sectionList_.begin(), sectionList_.end(), section) == sectionList_.end())
            result.push_back(section);
}

// The reverse difference: the same move gives 1.
void CanvasPrinter::GetRemovedSectionList(std::vector<const Section*>& result) const {
    result.clear();
    for (const Section* section : sectionList_)
        if (std::find(newSectionList_.begin(), newSectionList_.end(), section) ==
            newSectionList_.end())
            result.push_back(section);
}

void CanvasPrinter::RefreshView() {
    if (!setUp_ || !data || !content_ || !scrollRect_)
        return;
    CalculateViewRect();
    UpdateVisibleSectionList();
    if (!CheckSectionChanged())
        return;

    // Arrivals first, so a node held by an arriving and a leaving strip keeps its object.
    GetAddedSectionList(tempList_);
    // Take a node held by strips 2 and 3 when the view jumps from 2 to 3: its count rises to 2
    // here and falls back to 1 below. Removing first would reach 0 and recycle the object for
    // nothing.
    for (const Section* section : tempList_) {
        Debug("Add section: {0}", *section);
        for (const Node* node : section->children) {
            Widget* widget = GetWidget(node);
            if (widget)
                Debug("Widget is already created. {0}", *widget);
            else
                widget = CreateWidget(*node);
            // Null when creation failed; the node is tried again when a strip holding it next
            // arrives.
            if (widget)
                ++widget->referencedCount;
        }
    }
    GetRemovedSectionList(tempList_);
    for (const Section* section : tempList_) {
        Debug("Remove section: {0}", *section);
        for (const Node* node : section->children) {
            Widget* widget = GetWidget(node);
            if (widget && --widget->referencedCount <= 0)
                DestroyWidget(*widget);
        }
    }
    SortWidgetList();
    // The current run becomes the base of the next comparison. The old one lands in
    // newSectionList_, which is cleared before it is filled again.
    std::swap(sectionList_, newSectionList_);
}

CanvasPrinter::Widget* CanvasPrinter::GetWidget(const Node* node) const {
    const auto it = widgetDictionary_.find(node);
    return it == widgetDictionary_.end() ? nullptr : it->second;
}

CanvasPrinter::Widget* CanvasPrinter::CreateWidget(const Node& node) {
    if (!node.prefab) {
        Log::Error(core::Format("CanvasPrinter {0}: {1} has no prefab", GetGameObject().Name(),
                                node.ToString()),
                   this);
        return nullptr;
    }
    GameObject& view = CreateView(*node.prefab);
    engine::RectTransform* rect = view.GetRectTransform();
    if (!rect) {
        Log::Error(core::Format("CanvasPrinter {0}: the prefab of {1} is not a UI object",
                                GetGameObject().Name(), node.ToString()),
                   this);
        // The rejected object goes to the pool, so the next attempt with this prefab reuses it
        // instead of instantiating another.
        DestroyView(node.prefab.Get(), view);
        return nullptr;
    }
    rect->SetParent(parent.Get(), false);
    // A pooled object still has the placement of its previous node, so position, size and rotation
    // are all written again.
    rect->SetAnchoredPosition(node.anchoredPosition);
    rect->SetSizeDelta(node.sizeDelta);
    rect->SetLocalEulerAngles(node.eulerAngle);

    auto owned = std::make_unique<Widget>();
    owned->node = &node;
    owned->transform = rect;
    // Taken before ownership moves into the list. The widget stays at its heap address, so the
    // dictionary's pointer survives growth and sorting of the list.
    Widget* widget = owned.get();
    Debug("CreateWidget {0}", *widget);
    widgetDictionary_[&node] = widget;
    widgetList_.push_back(std::move(owned));
    // Handlers can already find the widget through GetWidget, but its count is still 0 and its
    // sibling place is not yet set.
    ObjectCreated.Raise(ObjectEventArgs{&node, &view});
    return widget;
}

void CanvasPrinter::DestroyWidget(Widget& widget) {
    Debug("DestroyWidget {0}", widget);
    const Node* node = widget.node;
    GameObject* view = widget.transform ? &widget.transform->GetGameObject() : nullptr;
    if (view)
        DestroyView(node->prefab.Get(), *view);
    widgetDictionary_.erase(node);
    // Holds the widget until this method returns, while its dictionary entry and list slot are
    // gone before handlers run. They receive an inactive, pooled object, not a destroyed one.
    std::unique_ptr<Widget> removed;
    const auto it =
        std::find_if(widgetList_.begin(), widgetList_.end(),
                     [&](const std::unique_ptr<Widget>& w) { return w.get() == &widget; });
    if (it != widgetList_.end()) {
        removed = std::move(*it);
        widgetList_.erase(it);
    }
    if (view)
        ObjectDestroyed.Raise(ObjectEventArgs{node, view});
}

void CanvasPrinter::SortWidgetList() {
    // New widgets were appended at the end, so order is restored by node index; a stable sort
    // keeps equal indices in their previous order.
    std::stable_sort(widgetList_.begin(), widgetList_.end(),
                     [](const std::unique_ptr<Widget>& a, const std::unique_ptr<Widget>& b) {
                         return a->node->index < b->node->index;
                     });
    // Advances only for widgets whose object is alive, so sibling places run from 0 without gaps.
    int place = 0;
    for (const std::unique_ptr<Widget>& widget : widgetList_)
        if (widget->transform)
            widget->transform->SetSiblingIndex(place++);
}

GameObject& CanvasPrinter::CreateView(const GameObject& prefab) {
    std::deque<engine::Ref<GameObject>>& queue = viewPool_[&prefab];
    // Pooled objects can be destroyed from elsewhere; such dead references are dropped until a
    // live one turns up or the queue runs out.
    while (!queue.empty()) {
        engine::Ref<GameObject> pooled = queue.front();
        queue.pop_front();
        if (pooled) {
            pooled->SetActive(true);
            return *pooled;
        }
    }
    GameObject& view = engine::Instantiate(prefab);
    if (!view.ActiveSelf())
        view.SetActive(true);
    return view;
}

void CanvasPrinter::DestroyView(const GameObject* prefab, GameObject& view) {
    viewPool_[prefab].emplace_back(&view);
    view.SetActive(false);
}

void CanvasPrinter::ClearViewPool() {
    for (auto& [prefab, queue] : viewPool_)
        for (engine::Ref<GameObject>& view : queue)
            if (view)
                engine::Lifecycle::Destroy(*view);
    viewPool_.clear();
}

// Shown objects go through the pool first, so ClearViewPool destroys them together with the idle
// ones. ObjectDestroyed is not raised on this path.
void CanvasPrinter::OnDestroy() {
    for (const std::unique_ptr<Widget>& widget : widgetList_)
        if (widget->transform)
            DestroyView(widget->node->prefab.Get(), widget->transform->GetGameObject());
    widgetList_.clear();
    widgetDictionary_.clear();
    ClearViewPool();
    scrollListener_.Release();
}

}  // namespace ui
