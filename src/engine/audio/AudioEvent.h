#pragma once

#include <cstdint>
#include <string>

#include "engine/fields/Enum.h"

namespace engine {

class AudioClip;

enum class AudioEventType {
    Play,          // a source started (or resumed from pause with Play)
    PlayOneShot,   // a clip played over a source without changing its own clip
    Stop,          // stopped by a call (or because the source was disabled)
    Pause,         // paused by a call
    UnPause,       // resumed by a call
    End,           // a source that does not loop reached the end of its clip
    Mute,          // mute changed
    Volume,        // volume changed
    Pitch,         // pitch changed
    GlobalPause,   // Audio::SetPaused(true)
    GlobalResume,  // Audio::SetPaused(false)
    GlobalVolume,  // Audio::SetVolume
};
ENGINE_ENUM(AudioEventType, Play, PlayOneShot, Stop, Pause, UnPause, End, Mute, Volume, Pitch,
            GlobalPause, GlobalResume, GlobalVolume)

// One thing that happened to the sound, as handed to the audio back end. Global events name no
// source or clip and carry the global volume.
struct AudioEvent {
    AudioEventType type = AudioEventType::Play;
    std::string source;                   // name of the source's object
    int32_t sourceId = 0;                 // instance id of the AudioSource, 0 for global events
    std::string clip;                     // clip name, empty when none
    const AudioClip* clipData = nullptr;  // the clip itself, alive while the event is handled
    double position = 0;                  // seconds into the clip when it happened
    double time = 0;                      // unscaled game time of the frame
    float volume = 1;
    float volumeScale = 1;  // of a one-shot
    float pitch = 1;
    bool mute = false;
    bool loop = false;
    bool ignoreListenerPause = false;  // the source sounds through Audio::SetPaused(true)
};

}  // namespace engine
