#include "app/images/LoadImageItemBinder.h"

#include "app/images/LoadImageItem.h"
#include "engine/object/GameObject.h"

namespace app {

void LoadImageItemBinder::Start() {
    auto* item = GetGameObject().GetComponent<LoadImageItem>();
    if (!item)
        return;
    MakeBinding(textSourcePath, core::ObjectHandle(item), "ImageUrl");
    AddBindingsToContext();
}

}  // namespace app
