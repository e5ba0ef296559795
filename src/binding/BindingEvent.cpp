/*
 * Keeps property-change callbacks in the order they were added and calls them one by one, reading
 * the list afresh at each step.
 */
#include "binding/BindingEvent.h"

#include <algorithm>

namespace binding {

void BindingEvent::Add(PropertyChangedHandler callback) {
    if (callback)
        actionList.push_back(std::move(callback));
}

void BindingEvent::Remove(const PropertyChangedHandler& callback) {
    if (!callback)
        return;
    auto it = std::find(actionList.begin(), actionList.end(), callback);
    if (it != actionList.end())
        actionList.erase(it);
}

void BindingEvent::Invoke(core::Reflected* sender, PropertyName propertyName) const {
    for (std::size_t i = 0; i < actionList.size(); ++i) {
        // A copy: the callback may change the list under it.
        const PropertyChangedHandler callback = actionList[i];
        // Asked right before the call, since an earlier callback may have destroyed this one's
        // owner.
        if (callback.Alive())
            callback(sender, propertyName);
    }
}

}  // namespace binding
