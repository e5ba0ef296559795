#pragma once

namespace app {

// Every component type of the game that scene and template files may name (the engine's
// own come with engine::SetUpEngine). Safe to call more than once.
void RegisterGameComponents();

}  // namespace app
