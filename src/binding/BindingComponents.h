#pragma once

namespace binding {

// Registers the scene-placeable types of the binding framework ("DataContext",
// "DataContextRegister", "SpriteNameConverter") and the sprite-table asset type their
// fields name. Safe to call more than once.
void RegisterBindingComponents();

}  // namespace binding
