#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace frontend {

// Where the mixed sound goes: SDL's audio device in the game, a scripted one in tests. Once
// open, the device pulls stereo frames (interleaved floats) from `pull` on its own thread.
class AudioDevice {
public:
    using Pull = std::function<void(float* out, int frames)>;
    virtual ~AudioDevice() = default;
    // False with `error` set when there is no device to play on.
    virtual bool Open(int frequency, Pull pull, std::string& error) = 0;
    // Stops pulling; after it returns the pull function is not called again.
    virtual void Close() = 0;
};

// SDL's default audio output.
std::unique_ptr<AudioDevice> MakeSdlAudioDevice();

// Plays the engine's audio sources through an audio device. The engine tells every change as
// an AudioEvent; the mixer keeps one voice per playing source and one per one-shot (tagged
// with its source, so stopping the source stops it) and mixes them on the device's thread:
// the clip resampled linearly by its frequency and the pitch, times the source's volume
// (nothing while muted) and the global volume, a change of volume ramped over a few
// milliseconds so fades do not step. Paused sources hold their place, the global pause holds
// every source that does not ignore it, the application pause holds everything. Voices share
// the clips' samples, so a clip unloaded while it plays is not read after it is freed.
// Without a device nothing would ever mix or collect a voice, so none is kept.
class SdlAudioMixer final : public engine::AudioBackend {
public:
    static constexpr int OutputFrequency = 48000;
    // Frames over which a change of a voice's volume takes effect.
    static constexpr int RampFrames = OutputFrequency / 100;

    explicit SdlAudioMixer(std::unique_ptr<AudioDevice> device = MakeSdlAudioDevice());
    ~SdlAudioMixer() override;

    // Opens the device; false (and silent) when there is none.
    bool Open();
    void OnEvent(const engine::AudioEvent& event) override;
    // The window lost or regained focus.
    void SetApplicationPaused(bool paused);

    // Mixes `frames` stereo frames into `out` (interleaved floats); the device thread's work.
    void Mix(float* out, int frames);
    size_t VoiceCount();

private:
    struct Voice {
        int32_t sourceId = 0;
        bool oneShot = false;
        std::shared_ptr<const std::vector<float>> samples;  // empty once it ended
        int channels = 1;
        int frequency = 1;
        double position = 0;    // in the clip's frames
        float volumeScale = 1;  // of a one-shot
        float targetGain = 1;   // volume x scale, 0 while muted
        float gain = 1;         // where the ramp to targetGain is
        float gainStep = 0;     // per frame, while ramping
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        bool ignoreListenerPause = false;
    };
    void MixVoice(Voice& voice, float* out, int frames);
    // The source's own voice (not its one-shots).
    Voice* Find(int32_t sourceId);
    // Takes the source's volume, mute and pause setting; the gain ramps to it.
    static void Retarget(Voice& voice, const engine::AudioEvent& event);

    std::unique_ptr<AudioDevice> device_;
    bool open_ = false;
    std::mutex mutex_;
    std::vector<Voice> voices_;
    float globalVolume_ = 1;
    bool globalPaused_ = false;
    bool applicationPaused_ = false;
};

}  // namespace frontend
