/*
 * Loads WAV clips by resource path and exposes the master pause, volume and back end as static
 * calls on the current engine's state. Loaded clips sit in a map kept as an engine local, and
 * callers get raw pointers that the map goes on owning. Pause, volume and back end live in
 * AudioSystem; a change of pause or volume is stored there first and then recorded as an event.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavReader.h"
#include "engine/runtime/Engine.h"
#include "engine/system/AssetFiles.h"
#include "engine/system/Log.h"

namespace engine {

namespace {

// Loaded clips by the file they came from, so that two assets folders never share one.
struct LoadedClips {
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
};

std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Clips() {
    return Engine::Get().Local<LoadedClips>().clips;
}

std::string BaseName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

AudioClip* Audio::LoadClip(std::string_view path) {
    static constexpr std::string_view wav[] = {".wav"};
    if (!IsSafeResourcePath(path)) {
        Log::Error("Audio clip path \"" + std::string(path) + "\" is not a valid resource path");
        return nullptr;
    }
    const auto file = ResolveAsset(path, wav);
    if (!file) {
        Log::Error("Audio clip \"" + std::string(path) + "\" not found");
        return nullptr;
    }
    // The key is the normalised file, not the requested path, so a repeat load returns the first
    // clip with the path it was first loaded by. Failed loads store nothing, so a later call tries
    // the file again.
    const std::string key = file->lexically_normal().string();
    if (auto it = Clips().find(key); it != Clips().end())
        return it->second.get();
    const auto bytes = ReadBinaryFile(*file);
    if (!bytes) {
        Log::Error("Audio clip \"" + std::string(path) + "\" could not be read");
        return nullptr;
    }
    std::string error;
    auto data = ReadWav(*bytes, error);
    if (!data) {
        Log::Error(std::string(path) + ".wav: " + error);
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>(BaseName(path), data->channels, data->frequency,
                                            data->bitsPerSample, std::move(data->samples));
    clip->SetPath(std::string(path));
    // Taken before the move empties `clip`. The map holds the clip through a unique_ptr, so adding
    // more clips does not move it.
    AudioClip* raw = clip.get();
    Clips().emplace(key, std::move(clip));
    return raw;
}

void Audio::SetPaused(bool paused) {
    AudioSystem& system = AudioSystem::Get();
    // Repeating the current state records nothing: the back end gets one event per change.
    if (system.paused == paused)
        return;
    system.paused = paused;
    AudioEvent event;
    event.type = paused ? AudioEventType::GlobalPause : AudioEventType::GlobalResume;
    event.volume = system.volume;
    system.Record(std::move(event));
}

bool Audio::Paused() {
    return AudioSystem::Get().paused;
}

void Audio::SetVolume(float volume) {
    // NaN fails the comparison and becomes 0, like a negative value; 1.5 becomes 1. Clamping comes
    // before the equality test, so 1.5 at full volume records nothing.
    volume = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
    AudioSystem& system = AudioSystem::Get();
    if (system.volume == volume)
        return;
    system.volume = volume;
    AudioEvent event;
    event.type = AudioEventType::GlobalVolume;
    event.volume = volume;
    system.Record(std::move(event));
}

float Audio::Volume() {
    return AudioSystem::Get().volume;
}

// The back end is never left null here, which Backend() relies on when it dereferences it. The new
// one is not sent the current pause or volume.
void Audio::SetBackend(std::shared_ptr<AudioBackend> backend) {
    AudioSystem::Get().backend =
        backend ? std::move(backend) : std::make_shared<HeadlessAudioBackend>();
}

AudioBackend& Audio::Backend() {
    return *AudioSystem::Get().backend;
}

HeadlessAudioBackend* Audio::Headless() {
    return dynamic_cast<HeadlessAudioBackend*>(AudioSystem::Get().backend.get());
}

std::vector<AudioSource*> Audio::PlayingSources() {
    return AudioSystem::Get().Tracked();
}

}  // namespace engine
