#pragma once

namespace engine {

// Registers the scene-placeable audio types ("AudioSource") with the component registry.
// Safe to call more than once.
void RegisterAudioComponents();

}  // namespace engine
