#include "binding/collections/IValueList.h"

#include "binding/collections/CollectionErrors.h"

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
        detail::ThrowIndexOutOfRange("index");
    return items_[static_cast<size_t>(index)];
}

}  // namespace binding
