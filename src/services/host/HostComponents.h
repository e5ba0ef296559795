#pragma once

namespace services {

// Registers the scene-placeable components of the server hosts ("ServerManager") so scene
// files can name them. Safe to call more than once.
void RegisterHostComponents();

}  // namespace services
