#pragma once

#include <cstdint>
#include <vector>

#include "binding/views/ICollectionView.h"
#include "binding/views/ViewMap.h"
#include "core/Event.h"
#include "core/TypeName.h"
#include "core/reflection/Reflected.h"

namespace binding {

// The filter and order of a collection binding's item views. It reads the binding's view
// map live, so it always works on the views that exist now.
//
// Refresh(): shows the view of every element the filter accepts (all without a filter)
// and hides the others, counting the shown ones; then, with a comparison, sorts the
// elements (stably) and gives the view of the i-th element sibling position i (hidden
// views too), telling an ICollectionViewItem element its index; then raises ViewChanged.
class CollectionView : public core::PlainObject, public ICollectionView {
public:
    explicit CollectionView(ViewMapPointer views) : views_(std::move(views)) {}

    void AddViewChanged(ViewChangedHandler handler) override {
        viewChanged_.Add(std::move(handler));
    }
    void RemoveViewChanged(const ViewChangedHandler& handler) override {
        viewChanged_.Remove(handler);
    }
    int32_t Count() const override { return count_; }
    const FilterFunction& Filter() const override { return filter_; }
    void SetFilter(FilterFunction filter) override { filter_ = std::move(filter); }
    const SortComparison& Sort() const override { return sort_; }
    void SetSort(SortComparison sort) override { sort_ = std::move(sort); }
    void Refresh() override;

private:
    void ApplyFilter();
    void ApplySort();

    FilterFunction filter_;
    SortComparison sort_;
    ViewMapPointer views_;
    std::vector<core::Value> sortingList_;
    int32_t count_ = 0;
    core::Event<> viewChanged_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::CollectionView, "Vorrel.DataBinding.CollectionView");
