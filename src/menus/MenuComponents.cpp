#include "menus/MenuComponents.h"

#include "engine/scene/ComponentRegistry.h"

namespace menus {

void RegisterMenuComponents() {
    static const bool registered = [] { return true; }();
    (void)registered;
}

}  // namespace menus
