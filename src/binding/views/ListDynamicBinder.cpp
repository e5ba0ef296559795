/*
 * Shows a long list with rows only for the indices in the viewport. Awake finds the scroll view,
 * Start launches a routine that creates the binding a frame later, and scroll events then merely
 * set a flag. LateUpdate clears the flag, has the binding update its items and lays out the rows.
 * The binding is given this object as its factory: GetDynamicList names the wanted indices, and
 * CreateViewItem and ReleaseViewItem supply and take back the rows.
 */
#include "binding/views/ListDynamicBinder.h"

#include <algorithm>
#include <cmath>

#include "binding/views/ViewPoolManager.h"
#include "core/Format.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/Instantiate.h"
#include "engine/system/Log.h"
#include "engine/ui/ScrollRect.h"

namespace binding {

void ListDynamicBinder::Awake() {
    indexList_.clear();
    cachedViewQueue_.clear();
    engine::ScrollRect* scrollRect = GetComponent<engine::ScrollRect>();
    if (!scrollRect) {
        engine::Log::Error("Require ScrollRect Component", &GetGameObject());
        return;
    }
    if (!scrollRect->Content()) {
        engine::Log::Error("The ScrollRect has no content", &GetGameObject());
        return;
    }
    // Both references are set only when the scroll view and its content exist. Start tests
    // scrollRect_, so after either error above no binding is ever made.
    scrollRect_ = scrollRect;
    content_ = scrollRect->Content();
}

void ListDynamicBinder::Start() {
    if (scrollRect_)
        StartRoutine(SetUp());
}

engine::Routine ListDynamicBinder::SetUp() {
    co_await engine::NextFrame{};
    // Looked up again because the scroll view may have been destroyed during the wait.
    engine::ScrollRect* scrollRect = scrollRect_.Get();
    if (!scrollRect)
        co_return;
    // An empty path is passed on as an absent string, not as an empty one.
    binding_ = std::make_shared<ListDynamicBinding>(
        path.empty() ? core::OptionalString() : core::OptionalString(path), this);
    dataContext_ = BindingUtility::AddBinding(binding_, GetTransform());
    if (usePool && itemPrefab)
        if (ViewPoolManager* manager = ViewPoolManager::Instance())
            viewPool_ = manager->GetPool(*itemPrefab);
    Own(scrollRect->onValueChanged.AddListener(
        [this](const engine::Vector2&) { dirtyFlag_ = true; }));
}

void ListDynamicBinder::LateUpdate() {
    if (!dirtyFlag_)
        return;
    // Cleared before the work, so a scroll event raised during the layout sets it again and is
    // handled on a later frame instead of being lost.
    dirtyFlag_ = false;
    if (binding_ && binding_->IsBound()) {
        binding_->UpdateItems();
        RefreshView();
    }
}

void ListDynamicBinder::OnDestroy() {
    // Rows given back while the binding is removed land in the queue when there is no pool, so the
    // queue is emptied only afterwards.
    if (binding_)
        BindingUtility::RemoveBinding(binding_, dataContext_);
    for (const auto& view : cachedViewQueue_)
        if (view)
            engine::Lifecycle::Destroy(*view.Get());
    cachedViewQueue_.clear();
}

engine::GameObject* ListDynamicBinder::CreateViewItem() {
    engine::GameObject* view = nullptr;
    if (ViewPool* pool = viewPool_.Get()) {
        view = pool->GetViewItem();
    } else {
        // A queued row may have been destroyed in the meantime; its reference then gives null and
        // the next one is tried. A new row is instantiated only when the queue has no live one
        // left.
        while (!view && !cachedViewQueue_.empty()) {
            view = cachedViewQueue_.front().Get();
            cachedViewQueue_.pop_front();
        }
        if (!view && itemPrefab)
            view = &engine::Instantiate(*itemPrefab, content_.Get());
    }
    if (!view)
        return nullptr;
    if (!view->ActiveSelf())
        view->SetActive(true);
    view->GetTransform().SetParent(content_.Get(), false);
    return view;
}

void ListDynamicBinder::ReleaseViewItem(engine::GameObject& view) {
    if (ViewPool* pool = viewPool_.Get()) {
        pool->ReleaseViewItem(view);
        return;
    }
    cachedViewQueue_.emplace_back(&view);
    view.SetActive(false);
    if (itemPrefab)
        view.SetName(core::Format("{0} (cached)", itemPrefab->Name()));
}

// The result refers to indexList_, which the next call clears and refills, so a caller must not
// rely on it across calls.
const std::vector<int>& ListDynamicBinder::GetDynamicList() {
    indexList_.clear();
    engine::ScrollRect* scrollRect = scrollRect_.Get();
    engine::RectTransform* content = content_.Get();
    const int count = binding_ ? binding_->Count() : 0;
    if (count <= 0 || !scrollRect || !content)
        return indexList_;
    // The negated comparison also rejects NaN, for which every ordering test is false.
    if (!(itemSize > 0.0f) || !std::isfinite(itemSize)) {
        engine::Log::Error(core::Format("Invalid itemSize {0}", itemSize), this);
        return indexList_;
    }
    engine::RectTransform* viewport = scrollRect->Viewport();
    if (!viewport)
        viewport = GetGameObject().GetRectTransform();
    const engine::Rect viewRect = viewport ? viewport->GetRect() : engine::Rect();
    const engine::Vector2 position = content->AnchoredPosition();
    const float offset = Vertical() ? position.y : position.x;
    const float length = Vertical() ? viewRect.height : viewRect.width;
    // With itemSize 50, offset 120 and length 200, start is 2.4 and end is 6.4. Truncation below
    // gives rows 2 to 6, including the partly visible ones at both edges. In a list of five, the
    // end is clamped to index 4.
    const float start = offset / itemSize;
    const float end = (offset + length) / itemSize;
    if (!std::isfinite(start) || !std::isfinite(end)) {
        engine::Log::Error(core::Format("Invalid scroll position {0}, {1}", position.x, position.y),
                           this);
        return indexList_;
    }
    // Clamped as floats: converting an out-of-range float to int is undefined.
    const float lastIndex = static_cast<float>(count - 1);
    // The count is at least 1 here, so the bounds are in order. Scrolling before the start clamps
    // to row 0, and scrolling past the end keeps the last row.
    const int first = static_cast<int>(std::clamp(start, 0.0f, lastIndex));
    const int last = static_cast<int>(std::clamp(end, 0.0f, lastIndex));
    for (int index = first; index <= last; ++index)
        indexList_.push_back(index);
    return indexList_;
}

void ListDynamicBinder::RefreshView() {
    engine::RectTransform* content = content_.Get();
    if (!content || !binding_)
        return;
    const bool validSize = itemSize > 0.0f && std::isfinite(itemSize);
    const float length = validSize ? itemSize * static_cast<float>(binding_->Count()) : 0.0f;
    const engine::Vector2 wanted =
        Vertical() ? engine::Vector2(0.0f, length) : engine::Vector2(length, 0.0f);
    if (!(content->SizeDelta() == wanted))
        content->SetSizeDelta(wanted);
    // Read after the content has been resized, because the rows take their size and position from
    // it.
    const engine::Rect rect = content->GetRect();
    for (const auto& [index, item] : binding_->BindingDictionary()) {
        engine::GameObject* view = item.view.Get();
        engine::RectTransform* row = view ? view->GetRectTransform() : nullptr;
        if (!row)
            continue;
        // Rows are placed by their middle: row 2 with itemSize 50 covers 100 to 150, so its middle
        // is 125, negated for a vertical list. Position, size and name are written only when they
        // differ, which leaves unchanged rows untouched.
        const float middle = (static_cast<float>(index) + 0.5f) * itemSize;
        const engine::Vector2 position = Vertical() ? engine::Vector2(rect.width / 2, -middle)
                                                    : engine::Vector2(middle, rect.height / 2);
        const engine::Vector2 size = Vertical() ? engine::Vector2(rect.width, itemSize)
                                                : engine::Vector2(itemSize, rect.height);
        if (!(row->AnchoredPosition() == position))
            row->SetAnchoredPosition(position);
        if (!(row->SizeDelta() == size))
            row->SetSizeDelta(size);
        if (itemPrefab) {
            std::string name = core::Format("{0} {1}", itemPrefab->Name(), index);
            if (view->Name() != name)
                view->SetName(std::move(name));
        }
    }
}

}  // namespace binding
