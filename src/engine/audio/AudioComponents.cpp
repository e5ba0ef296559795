/*
 * Registers AudioSource and a chosen set of its methods under string names, once per process.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents() {
    static bool registered = false;
    if (registered)
        return;
    // Set before registering, so a further call returns at the check above. The flag is a function
    // static and does not start over with an engine reset.
    registered = true;
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("SetMute", &AudioSource::SetMute)
        .Method("SetVolume", &AudioSource::SetVolume)
        .Method("SetLoop", &AudioSource::SetLoop);
}

}  // namespace engine
