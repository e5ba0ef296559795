#pragma once

namespace ui {

// Registers every UI shell component the scene files may name (once).
void RegisterUiShellComponents();

// Installs what the UI shell offers the layers below it: the platform's message-box and
// panel-opened hooks.
void InstallUiShellHooks();

}  // namespace ui
