/*
 * Shows, hides and orders the views in a map that a collection binding keeps editing. Refresh
 * filters first, sorts only if there is a comparison, and raises the event last, so listeners find
 * the new count and order in place.
 */
#include "binding/views/CollectionView.h"

#include <algorithm>

#include "binding/BindingUtility.h"
#include "binding/views/ICollectionViewItem.h"
#include "engine/object/Transform.h"

namespace binding {

void CollectionView::Refresh() {
    ApplyFilter();
    if (sort_)
        ApplySort();
    if (!viewChanged_.Empty())
        viewChanged_.Raise();
}

void CollectionView::ApplyFilter() {
    count_ = 0;
    for (const auto& [element, view] : *views_) {
        const bool shown = !filter_ || filter_(element);
        if (shown)
            ++count_;
        if (engine::GameObject* object = view.Get())
            BindingUtility::ShowOrHide(*object, shown);
    }
}

void CollectionView::ApplySort() {
    for (const auto& entry : *views_)
        sortingList_.push_back(entry.first);
    // Elements that compare equal keep the map's order. The comparison must be consistent, as
    // std::stable_sort requires a strict weak ordering.
    std::stable_sort(
        sortingList_.begin(), sortingList_.end(),
        [this](const core::Value& a, const core::Value& b) { return sort_(a, b) < 0; });
    for (int32_t i = 0; i < static_cast<int32_t>(sortingList_.size()); ++i) {
        const core::Value& element = sortingList_[static_cast<size_t>(i)];
        if (const auto* view = views_->Find(element); view && view->Get())
            view->Get()->GetTransform().SetSiblingIndex(i);
        if (element.Kind() == core::ValueKind::Object)
            if (auto* item = element.Object().As<ICollectionViewItem>())
                item->SetIndex(i);
    }
    // Lets go of the elements but keeps the vector's capacity for the next sort.
    sortingList_.clear();
}

}  // namespace binding
