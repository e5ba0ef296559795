#pragma once

#include <cstddef>
#include <vector>

#include "binding/INotifyPropertyChanged.h"

namespace binding {

// The subscriber list of the bindable bases. Invoke walks the list by index and reads its
// length again before every call, so a callback added during a dispatch runs in the same
// dispatch (after the others), and one removed during it moves the later ones down a
// place (the callback after it is then skipped this time). Main thread only.
class BindingEvent {
public:
    // Appends the callback, also when an equal one is already listed (it then runs twice).
    // An empty callback is ignored.
    void Add(PropertyChangedHandler callback);
    // Removes the first equal entry; nothing when there is none. An empty one is ignored.
    void Remove(const PropertyChangedHandler& callback);
    // Calls every callback with the sender and the name. A callback whose owner object was
    // destroyed is skipped; an exception from a callback ends the dispatch.
    void Invoke(core::Reflected* sender, PropertyName propertyName) const;

    std::size_t Count() const { return actionList.size(); }

private:
    std::vector<PropertyChangedHandler> actionList;
};

}  // namespace binding
