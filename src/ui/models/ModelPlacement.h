#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ui {

// A copy of the model template under `parent`, at the parent's origin: no offset, no
// rotation, unit scale, whatever the template's own root placement.
engine::GameObject& InstantiateAtOrigin(const engine::GameObject& modelTemplate,
                                        engine::Transform& parent);

}  // namespace ui
