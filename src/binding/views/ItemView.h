#pragma once

#include "core/reflection/Value.h"

namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace binding {

// Item views of lists: the data context on a view's root gets the view's element as its
// source (an object element itself, a dictionary entry as a KeyValuePair record). Another
// kind of element is logged as an error (with `context`) and leaves the view unbound.
void BindItemView(engine::GameObject& view, const core::Value& element,
                  const engine::Object* context);
// Clears the source of the view's data context.
void UnbindItemView(engine::GameObject& view);

}  // namespace binding
