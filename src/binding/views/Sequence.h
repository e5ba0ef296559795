#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "binding/collections/IKeyValueCollection.h"
#include "binding/collections/INotifyCollectionChanged.h"
#include "binding/collections/IValueList.h"
#include "core/reflection/ObjectHandle.h"
#include "core/reflection/Value.h"

namespace binding {

// A collection an item list can show: any IValueList (its items), or a dictionary (its
// entries in enumeration order, as KeyValuePair records). Holds the collection by handle.
class Sequence {
public:
    // The sequence a property value holds; nullopt for null and for anything else.
    static std::optional<Sequence> Of(const core::Value& value);

    std::vector<core::Value> Elements() const;
    // Its change notifications, when it announces them.
    INotifyCollectionChanged* Notifier() const { return handle_.As<INotifyCollectionChanged>(); }
    const core::ObjectHandle& Handle() const { return handle_; }

    friend bool operator==(const Sequence& a, const Sequence& b) { return a.handle_ == b.handle_; }

private:
    core::ObjectHandle handle_;
    const IValueList* list_ = nullptr;
    const IKeyValueCollection* entries_ = nullptr;
};

// A hash agreeing with core::Value's equality (objects by identity, boxed values by kind).
struct ValueHash {
    std::size_t operator()(const core::Value& value) const;
};

}  // namespace binding
