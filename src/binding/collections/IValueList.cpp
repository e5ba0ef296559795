#include "binding/collections/IValueList.h"

#include <stdexcept>

namespace binding {

std::vector<core::Value> ItemsOf(const IValueList& list) {
    std::vector<core::Value> items;
    const int32_t count = list.Count();
    items.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        items.push_back(list.ItemAt(i));
    return items;
}

core::Value ValueList::ItemAt(int32_t index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range(
            "Index was out of range. Must be non-negative and less than the "
            "size of the collection. (Parameter 'index')");
    return items_[static_cast<size_t>(index)];
}

}  // namespace binding
