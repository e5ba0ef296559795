#pragma once

#include <SDL.h>

#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace frontend {

// Plays the engine's audio sources through SDL's audio device. The engine tells every change
// as an AudioEvent; the mixer keeps one voice per playing source (and per one-shot) and mixes
// them on SDL's audio thread: the clip resampled by its frequency and the pitch, times the
// source's volume (nothing while muted) and the global volume; paused sources, the global
// pause and the application pause hold their place. Without an audio device it stays silent.
class SdlAudioMixer final : public engine::AudioBackend {
public:
    static constexpr int OutputFrequency = 48000;

    ~SdlAudioMixer() override;

    // Opens the device; false (and silent) when there is none.
    bool Open();
    void OnEvent(const engine::AudioEvent& event) override;
    // The window lost or regained focus.
    void SetApplicationPaused(bool paused);

    // Mixes `frames` stereo frames into `out` (interleaved floats); the audio thread's work,
    // callable directly in tests.
    void Mix(float* out, int frames);
    size_t VoiceCount();

private:
    struct Voice {
        int32_t sourceId = 0;  // 0: a one-shot
        const engine::AudioClip* clip = nullptr;
        double position = 0;  // in the clip's frames
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool mute = false;
        bool paused = false;
    };
    static void Callback(void* self, Uint8* stream, int length);
    Voice* Find(int32_t sourceId);

    std::mutex mutex_;
    std::vector<Voice> voices_;
    float globalVolume_ = 1;
    bool globalPaused_ = false;
    bool applicationPaused_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace frontend
