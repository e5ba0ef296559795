#pragma once

#include "binding/collections/NotifyCollectionChangedEventArgs.h"
#include "core/Delegate.h"
#include "core/reflection/Reflected.h"

namespace binding {

// A collection-changed callback: the collection and the change.
using CollectionChangedHandler =
    core::Delegate<void(core::Reflected* sender, const NotifyCollectionChangedEventArgs& e)>;

// A collection that announces every change of its contents.
class INotifyCollectionChanged : public virtual core::Reflected {
public:
    virtual void AddCollectionChanged(CollectionChangedHandler handler) = 0;
    virtual void RemoveCollectionChanged(const CollectionChangedHandler& handler) = 0;
};

}  // namespace binding
