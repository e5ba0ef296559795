#include "frontend/SdlAudioMixer.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/system/Log.h"

namespace frontend {

using engine::AudioEventType;

SdlAudioMixer::~SdlAudioMixer() {
    if (device_)
        SDL_CloseAudioDevice(device_);
}

bool SdlAudioMixer::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Info(std::string("No audio device (") + SDL_GetError() +
                          "): the game runs silent");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = OutputFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioMixer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        engine::Log::Info(std::string("No audio device (") + SDL_GetError() +
                          "): the game runs silent");
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

SdlAudioMixer::Voice* SdlAudioMixer::Find(int32_t sourceId) {
    for (Voice& v : voices_)
        if (v.sourceId == sourceId && sourceId != 0)
            return &v;
    return nullptr;
}

void SdlAudioMixer::OnEvent(const engine::AudioEvent& e) {
    std::lock_guard lock(mutex_);
    const double frame = e.clipData ? e.position * e.clipData->Frequency() : 0;
    switch (e.type) {
        case AudioEventType::Play: {
            if (!e.clipData)
                return;
            Voice* v = Find(e.sourceId);
            if (!v)
                v = &voices_.emplace_back();
            *v = Voice{e.sourceId, e.clipData, frame, e.volume, e.pitch, e.loop, e.mute, false};
            return;
        }
        case AudioEventType::PlayOneShot:
            if (e.clipData)
                voices_.push_back(Voice{0, e.clipData, 0, e.volume * e.volumeScale, e.pitch, false,
                                        e.mute, false});
            return;
        case AudioEventType::Stop:
        case AudioEventType::End:
            std::erase_if(voices_, [&](const Voice& v) { return v.sourceId == e.sourceId; });
            return;
        case AudioEventType::Pause:
        case AudioEventType::UnPause:
            if (Voice* v = Find(e.sourceId))
                v->paused = e.type == AudioEventType::Pause;
            return;
        case AudioEventType::Mute:
        case AudioEventType::Volume:
        case AudioEventType::Pitch:
            if (Voice* v = Find(e.sourceId)) {
                v->mute = e.mute;
                v->volume = e.volume;
                v->pitch = e.pitch;
            }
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

void SdlAudioMixer::Callback(void* self, Uint8* stream, int length) {
    static_cast<SdlAudioMixer*>(self)->Mix(reinterpret_cast<float*>(stream),
                                           length / static_cast<int>(2 * sizeof(float)));
}

void SdlAudioMixer::Mix(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    std::lock_guard lock(mutex_);
    if (globalPaused_ || applicationPaused_)
        return;
    for (Voice& v : voices_) {
        if (v.paused || !v.clip)
            continue;
        const auto data = v.clip->Data();
        const int channels = std::max(1, v.clip->Channels());
        const double clipFrames = static_cast<double>(data.size() / channels);
        if (clipFrames <= 0) {
            v.clip = nullptr;
            continue;
        }
        const double step =
            static_cast<double>(v.clip->Frequency()) / OutputFrequency * std::max(0.0f, v.pitch);
        const float gain = v.mute ? 0.0f : v.volume * globalVolume_;
        for (int f = 0; f < frames; ++f) {
            if (v.position >= clipFrames) {
                if (!v.loop) {
                    v.clip = nullptr;  // ended; the engine says so itself
                    break;
                }
                v.position -= clipFrames;
            }
            const size_t i = static_cast<size_t>(v.position) * channels;
            const float left = data[i];
            const float right = channels > 1 ? data[i + 1] : left;
            out[2 * f] += left * gain;
            out[2 * f + 1] += right * gain;
            v.position += step;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.clip && v.sourceId == 0; });
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace frontend
