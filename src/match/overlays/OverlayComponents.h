#pragma once

namespace match {

// Registers the overlay components (name tags, indicators, emoticons, score popups) by name.
void RegisterOverlayComponents();

}  // namespace match
