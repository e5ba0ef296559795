#pragma once

namespace frontend {

// Sends the ALSA library's own error lines (printed to stderr while SDL looks for a sound card
// on a machine without one) nowhere, so the game's one "No audio device" line stands alone.
// Does nothing where ALSA is not installed. Safe to call more than once.
void SilenceAudioDriverErrors();

}  // namespace frontend
