#pragma once

#include "engine/object/Subscription.h"

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/object/Ref.h"

namespace engine {

class AudioSource;

// The sound state of one engine instance: the global pause and volume, the back end and the
// sources that are playing. It is owned by the engine's AfterUpdate hook, where it advances
// the playing sources, so an engine reset takes it away with everything else.
class AudioSystem {
public:
    // The system of the current engine, made on first use.
    static AudioSystem& Get();
    // The system of the current engine if it has one (no engine or system is made).
    static AudioSystem* Existing();

    // Hands the event to the back end, stamped with the frame's unscaled time.
    void Record(AudioEvent event);
    // Makes sure a source that started playing gets advanced each frame.
    void Track(AudioSource& source);
    // Sources in the playing list (playing, or with one-shots sounding).
    std::vector<AudioSource*> Tracked() const;

    bool paused = false;
    float volume = 1;
    std::shared_ptr<AudioBackend> backend = std::make_shared<HeadlessAudioBackend>();

private:
    Subscription hook_;
    // Advances every playing source by the frame's real (unscaled) time.
    void Tick();

    std::vector<Ref<AudioSource>> playing_;
};

}  // namespace engine
