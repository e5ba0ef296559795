#pragma once

namespace core {

// Registers the scene-placeable components of src/core ("EventManager", "TimeService") so
// scene and template files can name them. Safe to call more than once.
void RegisterCoreComponents();

}  // namespace core
