#pragma once

#include "binding/PropertyName.h"
#include "core/Delegate.h"
#include "core/reflection/Reflected.h"

namespace binding {

// A property-changed callback: the object whose property changed and the property's name
// (none: every property may have changed). Delegates compare by identity, so a subscriber
// removes exactly what it added.
using PropertyChangedHandler =
    core::Delegate<void(core::Reflected* sender, PropertyName propertyName)>;

// Something a binding can follow: it announces each change of a property by name,
// synchronously, to its subscribers in subscription order.
class INotifyPropertyChanged : public virtual core::Reflected {
public:
    virtual void AddPropertyChanged(PropertyChangedHandler handler) = 0;
    virtual void RemovePropertyChanged(const PropertyChangedHandler& handler) = 0;
};

}  // namespace binding
