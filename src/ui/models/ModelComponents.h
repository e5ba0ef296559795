#pragma once

namespace ui {

// Registers the UI models (loaders, the 3D controller and its items), their binders and the
// render components (bend, grey effect, sorting layer, prefab lightmaps), once.
void RegisterModelComponents();

}  // namespace ui
