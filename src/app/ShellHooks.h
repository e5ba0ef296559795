#pragma once

namespace app {

// Installs what the layers below ask of the application shell: the HUD's scene changes go
// through the loading scene, the menu restores the globals' saved screen stack, and the
// platform services can make sure the globals exist. Safe to call more than once.
void InstallShellHooks();

}  // namespace app
