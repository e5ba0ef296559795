/*
 * Turns engine audio events into voices and sums those voices into the device's buffer on the
 * device's own thread. OnEvent adds, changes and removes voices; Mix walks the list and hands each
 * audible one to MixVoice. mutex_ guards the list and the pause and volume state, since both
 * threads touch them. The SDL device comes first: its callback calls the pull function given to
 * Open, which leads back into Mix.
 */
#include "frontend/SdlAudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/system/Log.h"
#include "frontend/QuietAudioDriver.h"

namespace frontend {

using engine::AudioEventType;

namespace {

class SdlAudioDevice final : public AudioDevice {
public:
    ~SdlAudioDevice() override { Close(); }

    // A failure after the subsystem has started leaves initialised_ set, so Close still has to
    // run; the mixer's destructor sees to that.
    bool Open(int frequency, Pull pull, std::string& error) override {
        pull_ = std::move(pull);
        SilenceAudioDriverErrors();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        initialised_ = true;
        SDL_AudioSpec want{};
        want.freq = frequency;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // With no allowed changes SDL converts to whatever the hardware wants, so the callback can
        // count on stereo floats at the asked rate.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!device_) {
            error = SDL_GetError();
            return false;
        }
        // SDL opens devices paused. From here on the callback may run, even before the mixer has
        // set open_.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    // Closing the device waits for a running callback, so it comes before the subsystem goes.
    // Resetting both fields makes a second call, such as the destructor's, do nothing.
    void Close() override {
        if (device_)
            SDL_CloseAudioDevice(device_);
        device_ = 0;
        if (initialised_)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initialised_ = false;
    }

private:
    static void Callback(void* self, Uint8* stream, int length) {
        // The length is in bytes and a stereo frame takes 8, so 8192 bytes are 1024 frames.
        static_cast<SdlAudioDevice*>(self)->pull_(reinterpret_cast<float*>(stream),
                                                  length / static_cast<int>(2 * sizeof(float)));
    }

    Pull pull_;
    SDL_AudioDeviceID device_ = 0;
    bool initialised_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeSdlAudioDevice() {
    return std::make_unique<SdlAudioDevice>();
}

SdlAudioMixer::SdlAudioMixer(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

SdlAudioMixer::~SdlAudioMixer() {
    // device_ is declared before the mutex and the voices, so it is destroyed after them. Closing
    // it here keeps the callback from reaching members that are gone.
    if (device_)
        device_->Close();
}

bool SdlAudioMixer::Open() {
    std::string error = "none";
    if (!device_ ||
        !device_->Open(
            OutputFrequency, [this](float* out, int frames) { Mix(out, frames); }, error)) {
        engine::Log::Info("No audio device (" + error + "): the game runs silent");
        return false;
    }
    open_ = true;
    return true;
}

SdlAudioMixer::Voice* SdlAudioMixer::Find(int32_t sourceId) {
    // The result points into voices_, so it holds only until a voice is added or erased.
    for (Voice& v : voices_)
        if (v.sourceId == sourceId && !v.oneShot)
            return &v;
    return nullptr;
}

void SdlAudioMixer::Retarget(Voice& v, const engine::AudioEvent& e) {
    v.targetGain = e.mute ? 0.0f : e.volume * v.volumeScale;
    // The ramp starts from the present gain, even in the middle of another ramp: 1 to 0.52 gives
    // -0.001 a frame for 480 frames.
    v.gainStep = (v.targetGain - v.gain) / RampFrames;
    v.pitch = e.pitch;
    v.ignoreListenerPause = e.ignoreListenerPause;
}

void SdlAudioMixer::OnEvent(const engine::AudioEvent& e) {
    std::lock_guard lock(mutex_);
    auto start = [&](Voice& v, bool oneShot, float volumeScale) {
        const engine::AudioClip& clip = *e.clipData;
        // Clears what a reused voice carried over, such as its pause flag.
        v = Voice{};
        v.sourceId = e.sourceId;
        v.oneShot = oneShot;
        v.samples = clip.SharedData();
        v.channels = std::max(1, clip.Channels());
        v.frequency = std::max(1, clip.Frequency());
        // Seconds become clip frames: 1.5 s at 44100 Hz is frame 66150.
        v.position = oneShot ? 0 : e.position * clip.Frequency();
        v.volumeScale = volumeScale;
        v.loop = !oneShot && e.loop;
        Retarget(v, e);
        v.gain = v.targetGain;  // a new sound starts at its volume
        v.gainStep = 0;
    };
    switch (e.type) {
        case AudioEventType::Play: {
            if (!e.clipData || !open_)
                return;
            // A source that plays again restarts its own voice in place, while one-shots get a new
            // voice each time and may overlap.
            Voice* v = Find(e.sourceId);
            start(v ? *v : voices_.emplace_back(), false, 1);
            return;
        }
        case AudioEventType::PlayOneShot:
            if (e.clipData && open_)
                start(voices_.emplace_back(), true, e.volumeScale);
            return;
        case AudioEventType::Stop:
            // Takes the source's one-shots along, whereas End below leaves them to play out.
            std::erase_if(voices_, [&](const Voice& v) { return v.sourceId == e.sourceId; });
            return;
        case AudioEventType::End:
            std::erase_if(voices_,
                          [&](const Voice& v) { return v.sourceId == e.sourceId && !v.oneShot; });
            return;
        case AudioEventType::Pause:
        case AudioEventType::UnPause:
            if (Voice* v = Find(e.sourceId))
                v->paused = e.type == AudioEventType::Pause;
            return;
        case AudioEventType::Mute:
        case AudioEventType::Volume:
        case AudioEventType::Pitch:
            // One-shots follow too, each with its own volumeScale. Retarget reads volume, mute,
            // pitch and the listener pause setting whichever of the three events came, so each
            // must carry them all.
            for (Voice& v : voices_)
                if (v.sourceId == e.sourceId)
                    Retarget(v, e);
            return;
        case AudioEventType::GlobalPause:
        case AudioEventType::GlobalResume:
            globalPaused_ = e.type == AudioEventType::GlobalPause;
            return;
        case AudioEventType::GlobalVolume:
            globalVolume_ = e.volume;
            return;
    }
}

void SdlAudioMixer::SetApplicationPaused(bool paused) {
    std::lock_guard lock(mutex_);
    applicationPaused_ = paused;
}

size_t SdlAudioMixer::VoiceCount() {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void SdlAudioMixer::MixVoice(Voice& v, float* out, int frames) {
    const std::vector<float>& data = *v.samples;
    const size_t channels = static_cast<size_t>(v.channels);
    const size_t clipFrames = data.size() / channels;
    if (clipFrames == 0) {
        v.samples.reset();
        return;
    }
    const double length = static_cast<double>(clipFrames);
    // Clip frames per output frame: 44100 Hz at pitch 1 gives 0.91875. A negative pitch counts as
    // 0.
    const double step =
        static_cast<double>(v.frequency) / OutputFrequency * std::max(0.0f, v.pitch);
    for (int f = 0; f < frames; ++f) {
        if (v.position >= length) {
            if (!v.loop) {
                v.samples.reset();  // ended; the engine says so itself
                return;
            }
            // A step may be longer than the whole clip: keep only the remainder.
            v.position = std::fmod(v.position, length);
        }
        const size_t i0 = static_cast<size_t>(v.position);
        size_t i1 = i0 + 1;
        // Past the last frame a loop blends towards its first frame and other clips hold the last.
        if (i1 >= clipFrames)
            i1 = v.loop ? 0 : i0;
        const float t = static_cast<float>(v.position - static_cast<double>(i0));
        const float* a = &data[i0 * channels];
        const float* b = &data[i1 * channels];
        // At position 2.25, t is 0.25, so samples 0.4 and 0.8 give 0.5. A mono clip feeds both
        // sides.
        const float left = a[0] + (b[0] - a[0]) * t;
        const float right = channels > 1 ? a[1] + (b[1] - a[1]) * t : left;
        if (v.gainStep != 0) {
            v.gain += v.gainStep;
            // True once the gain reaches the target going up or drops below it going down; setting
            // it to the target removes the overshoot.
            if ((v.gainStep > 0) == (v.gain >= v.targetGain)) {
                v.gain = v.targetGain;
                v.gainStep = 0;
            }
        }
        const float gain = v.gain * globalVolume_;
        out[2 * f] += left * gain;
        out[2 * f + 1] += right * gain;
        v.position += step;
    }
}

void SdlAudioMixer::Mix(float* out, int frames) {
    // Cleared before the pause check: voices add to the buffer, and a paused application must
    // still hand back silence.
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    std::lock_guard lock(mutex_);
    if (applicationPaused_)
        return;
    for (Voice& v : voices_) {
        if (v.paused || !v.samples || (globalPaused_ && !v.ignoreListenerPause))
            continue;
        MixVoice(v, out, frames);
    }
    // End passes over one-shots, so finished ones are collected here. A source's own finished
    // voice stays, silent, until Stop or End removes it or Play reuses it.
    std::erase_if(voices_, [](const Voice& v) { return !v.samples && v.oneShot; });
    // Voices can add up past full scale: 0.8 and 0.7 make 1.5, which is cut to 1.
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace frontend
