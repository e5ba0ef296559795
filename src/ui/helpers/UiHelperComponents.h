#pragma once

namespace ui {

// Registers the small UI helpers for scene files: inline emoticons, the sectioned canvas,
// the canvas bounds fitter and the developer aids (frame rate, screenshot key).
void RegisterUiHelperComponents();

}  // namespace ui
