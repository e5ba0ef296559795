#pragma once

namespace match {

// Registers the match's component and data types for scene and template files (once).
void RegisterMatchComponents();

}  // namespace match
