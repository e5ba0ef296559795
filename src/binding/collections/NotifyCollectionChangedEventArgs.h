#pragma once

#include <memory>

#include "binding/collections/IValueList.h"
#include "binding/collections/NotifyCollectionChangedAction.h"
#include "core/reflection/Value.h"

namespace binding {

// One change of a collection: what kind, the items that came (Add; the new item of a
// Replace; the whole collection after a Move) and those that went (Remove; the old item of
// a Replace). Never where: a change record carries no index. Items are boxed values
// (dictionaries box KeyValuePair entries).
class NotifyCollectionChangedEventArgs {
public:
    using Items = std::shared_ptr<const IValueList>;

    // Reset only; any other action throws std::invalid_argument "Only support Reset".
    explicit NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action);
    // Add (into NewItems) or Remove (into OldItems) of one item; any other action throws
    // "Unhandled action <name>".
    NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, core::Value item);
    // Add or Move (NewItems) or Remove (OldItems) of a list, kept as given (not copied).
    NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, Items items);
    // Replace only (else "Only support Replace action").
    NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, core::Value newItem,
                                     core::Value oldItem);

    NotifyCollectionChangedAction Action() const { return action_; }
    // Null when the change has none.
    const Items& NewItems() const { return newItems_; }
    const Items& OldItems() const { return oldItems_; }

private:
    NotifyCollectionChangedAction action_;
    Items newItems_;
    Items oldItems_;
};

}  // namespace binding
