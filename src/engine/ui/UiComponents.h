#pragma once

namespace engine {

// Registers every scene-placeable UI component type (and the methods scene listeners call
// on them) with the ComponentRegistry. Safe to call more than once.
void RegisterUiComponents();

}  // namespace engine
