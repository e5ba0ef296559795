/*
 * Ends a marker by destroying the game object it sits on.
 */
#include "ui/error/ErrorItem.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Lifecycle.h"

namespace ui {

void ErrorItem::Die() {
    engine::Lifecycle::Destroy(GetGameObject());
}

}  // namespace ui
