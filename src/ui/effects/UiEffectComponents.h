#pragma once

namespace ui {

// Registers the fades, layout helpers, error markers, effect pools and animation-event
// components for scene files (once).
void RegisterUiEffectComponents();

}  // namespace ui
