#pragma once

namespace app {

// Registers the scene-placeable types of the application shell (the start-up runner and its
// workers, the splash, the loading screen, the globals, the image cache). Safe to call more
// than once.
void RegisterAppComponents();

}  // namespace app
