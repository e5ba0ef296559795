#pragma once

namespace match {

// Registers the match HUD's scene components by name (once).
void RegisterHudComponents();

}  // namespace match
