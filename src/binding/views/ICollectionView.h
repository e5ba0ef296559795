#pragma once

#include <cstdint>
#include <functional>

#include "core/Delegate.h"
#include "core/reflection/Reflected.h"
#include "core/reflection/Value.h"

namespace binding {

// A filter and an order over the item views of a collection binding. Setting either only
// stores it; Refresh() applies both and raises ViewChanged.
class ICollectionView : public virtual core::Reflected {
public:
    // True for an element whose view is shown; empty: every element is.
    using FilterFunction = std::function<bool(const core::Value& element)>;
    // Negative, zero or positive as a sorts before, with or after b; empty: no ordering.
    using SortComparison = std::function<int(const core::Value& a, const core::Value& b)>;
    using ViewChangedHandler = core::Delegate<void()>;

    virtual void AddViewChanged(ViewChangedHandler handler) = 0;
    virtual void RemoveViewChanged(const ViewChangedHandler& handler) = 0;
    // How many views the last refresh showed.
    virtual int32_t Count() const = 0;
    virtual const FilterFunction& Filter() const = 0;
    virtual void SetFilter(FilterFunction filter) = 0;
    virtual const SortComparison& Sort() const = 0;
    virtual void SetSort(SortComparison sort) = 0;
    virtual void Refresh() = 0;
};
}  // namespace binding
