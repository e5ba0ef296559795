/*
 * Gives bounds-checked access to a boxed list, returning a copy of the item.
 */
#include "binding/collections/IValueList.h"

#include "binding/collections/CollectionErrors.h"

namespace binding {

core::Value ValueList::ItemAt(int32_t index) const {
    // Checked while still signed, since -1 cast to size_t would become a huge index.
    if (index < 0 || index >= Count())
        detail::ThrowIndexOutOfRange("index");
    return items_[static_cast<size_t>(index)];
}

}  // namespace binding
