#pragma once

namespace services {

// Registers the scene-placeable components of the save storage ("EncryptionService") so
// scene files can name them. Safe to call more than once.
void RegisterSaveComponents();

}  // namespace services
