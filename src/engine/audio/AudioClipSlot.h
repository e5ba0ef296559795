#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/object/Ref.h"

namespace engine {

class FieldReader;

// The clip of a declared field. Scene and template files write it as the clip's resource
// path ("clip": "Audio/Coin") or null; copies share the clip.
class AudioClipSlot {
public:
    AudioClipSlot() = default;
    AudioClipSlot(AudioClip* clip) : clip_(clip) {}

    AudioClip* Clip() const { return clip_.Get(); }
    void Set(AudioClip* clip) { clip_ = Ref<AudioClip>(clip); }

private:
    Ref<AudioClip> clip_;
};

template <class M>
struct FieldValueReader;

template <>
struct FieldValueReader<AudioClipSlot> {
    // Loads the clip named by the path; a missing or unreadable clip fails the file.
    static void Read(AudioClipSlot& out, const nlohmann::json& j, FieldReader& reader);
};

}  // namespace engine
