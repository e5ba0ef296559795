#pragma once

#include "core/reflection/Reflected.h"

namespace engine {
class GameObject;
}

namespace binding {

// Makes and takes back the item views of a list binding.
class IViewFactory : public virtual core::Reflected {
public:
    virtual engine::GameObject* CreateViewItem() = 0;
    virtual void ReleaseViewItem(engine::GameObject& view) = 0;
};

}  // namespace binding
