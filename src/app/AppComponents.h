#pragma once

namespace app {

// Registers the scene-placeable types of the application shell ("StartupController",
// "DummyTask", "StartLogin"). Safe to call more than once.
void RegisterAppComponents();

}  // namespace app
