#pragma once

namespace binding {

// Declares the bindable properties of the engine's widgets ("enabled", "interactable",
// "color", "text", "value", ...), so bindings can write them by name. A lookup goes by the
// widget's exact run-time class: every concrete widget class is declared here, inheriting
// its bases' properties; a game class derived from a widget declares itself. Run once by
// RegisterBindingComponents.
void DeclareWidgetProperties();

}  // namespace binding
