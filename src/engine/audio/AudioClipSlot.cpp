/*
 * Turns a JSON value into a clip reference through Audio::LoadClip, so fields that name the same
 * file share one loaded clip.
 */
#include "engine/audio/AudioClipSlot.h"

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/scene/FieldReader.h"

namespace engine {

void FieldValueReader<AudioClipSlot>::Read(AudioClipSlot& out, const nlohmann::json& j,
                                           FieldReader& reader) {
    // Emptied first, so a null value clears whatever clip the slot held before.
    out.Set(nullptr);
    if (j.is_null())
        return;
    if (!j.is_string())
        reader.Fail("expected the resource path of an audio clip");
    AudioClip* clip = Audio::LoadClip(j.get<std::string>());
    if (!clip)
        reader.Fail("audio clip \"" + j.get<std::string>() + "\" is missing or unreadable");
    out.Set(clip);
}

}  // namespace engine
