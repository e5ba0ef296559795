#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip;
class AudioSource;

// The game's sound as a whole: clip loading, the global pause and volume, and the back end.
// Everything, loaded clips included, belongs to the current engine instance and starts over
// with an engine reset (no clips, not paused, volume 1, a fresh headless back end).
class Audio {
public:
    // The clip of a WAV file in the assets folder by resource path ("Audio/Coin" reads
    // Audio/Coin.wav), read once and kept for the run (until an engine reset). A missing, unsafe or
    // malformed file is a logged error and gives nullptr.
    static AudioClip* LoadClip(std::string_view path);

    // Holds every source (except those that ignore the pause) where it is.
    static void SetPaused(bool paused);
    static bool Paused();
    // The master volume over every source, 0..1.
    static void SetVolume(float volume);
    static float Volume();

    // The back end that receives the events; nullptr goes back to a fresh headless one. A
    // front end sets its mixer here once the engine is up.
    static void SetBackend(std::shared_ptr<AudioBackend> backend);
    static AudioBackend& Backend();
    // The recorder, when the back end is the headless one; nullptr otherwise.
    static HeadlessAudioBackend* Headless();

    // Sources whose clip or one-shots are sounding, for a mixer.
    static std::vector<AudioSource*> PlayingSources();
};

}  // namespace engine
