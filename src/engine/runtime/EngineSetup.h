#pragma once

namespace engine {

// Registers every component and data type of the engine (so scene and template files can
// name them) and connects the engine's modules to one another: downloaded images decode into
// textures. Safe to call more than once; the game calls it at start-up.
void SetUpEngine();

}  // namespace engine
