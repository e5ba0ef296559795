#pragma once

#include <memory>

#include "binding/collections/IValueList.h"
#include "core/reflection/Reflected.h"

namespace binding {

// An untyped view of a dictionary: its entries in enumeration order, each boxed as a
// KeyValuePair. Lets code that knows no key or value type (list binders) walk any
// ObservableDictionary.
class IKeyValueCollection : public virtual core::Reflected {
public:
    virtual std::shared_ptr<const IValueList> EntryItems() const = 0;
};

}  // namespace binding
