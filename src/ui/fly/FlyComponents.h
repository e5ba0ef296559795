#pragma once

namespace ui {

// Registers the fly-to effect's components and its binders for scene files (once).
void RegisterFlyComponents();

}  // namespace ui
