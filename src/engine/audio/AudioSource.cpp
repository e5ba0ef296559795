/*
 * Keeps the playback state of one source and reports its changes as events. Play, UnPause and
 * PlayOneShot put the source on AudioSystem's list; the system's tick then calls Advance, which
 * moves the positions on and ends what has run out, and drops the source once neither its clip nor
 * a one-shot sounds. The source's own clip is playing, paused or neither, never both, while each
 * one-shot has its own position. Record copies the fields as they stand, so they must be set
 * before it is called.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"

namespace engine {

namespace {

// Clamps to [low, high]; NaN becomes `low`.
float Clamped(float value, float low, float high) {
    // Written as a negated comparison because NaN fails every comparison and so lands here too.
    if (!(value >= low))
        return low;
    return std::min(value, high);
}

// With the lower bound of 0, playback never runs backwards, so Advance only has to check for the
// end of a clip.
constexpr float maxPitch = 3.0f;

}  // namespace

void AudioSource::Awake() {
    // Values read from files skip the setters.
    volume_ = Clamped(volume_, 0, 1);
    pitch_ = Clamped(pitch_, 0, maxPitch);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && Clip())
        Play();
}

void AudioSource::OnDisable() {
    if (playing_ || paused_ || !oneShots_.empty())
        Stop();
}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == Clip())
        return;
    // Stop comes before the new clip is set, so that its event still names the old one. One-shots
    // sounding on their own do not trigger it and play on.
    if (playing_ || paused_)
        Stop();
    clip_.Set(clip);
}

// Gives -1 outside a frame, which matches no frame to skip. A clip started inside frame 10 is left
// alone by that frame's tick and first moves in frame 11.
int AudioSource::CurrentFrameIfInside() {
    Engine& engine = Engine::Get();
    return engine.InFrame() ? engine.TimeValues().frameCount : -1;
}

void AudioSource::Play() {
    AudioClip* clip = Clip();
    if (!clip) {
        Log::Warning("AudioSource on \"" + GetGameObject().Name() + "\" has no clip to play", this);
        return;
    }
    // Only a paused source keeps its position; a position set with SetTime on a stopped source is
    // rewound here.
    if (!paused_)
        position_ = 0;
    paused_ = false;
    playing_ = true;
    skipFrame_ = CurrentFrameIfInside();
    Record(AudioEventType::Play, clip);
    StartTracking();
}

void AudioSource::Stop() {
    // Read before the fields are cleared, so that stopping a silent source records nothing. The
    // event itself carries position 0.
    const bool wasSounding = playing_ || paused_ || !oneShots_.empty();
    playing_ = false;
    paused_ = false;
    position_ = 0;
    oneShots_.clear();
    if (wasSounding)
        Record(AudioEventType::Stop, Clip());
}

// Affects only the source's own clip; one-shots keep sounding and keep the source tracked.
void AudioSource::Pause() {
    if (!playing_)
        return;
    playing_ = false;
    paused_ = true;
    Record(AudioEventType::Pause, Clip());
}

void AudioSource::UnPause() {
    if (!paused_)
        return;
    paused_ = false;
    playing_ = true;
    skipFrame_ = CurrentFrameIfInside();
    Record(AudioEventType::UnPause, Clip());
    StartTracking();
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot on \"" + GetGameObject().Name() + "\" was given no clip", this);
        return;
    }
    volumeScale = Clamped(volumeScale, 0, 1);
    oneShots_.push_back({Ref<AudioClip>(clip), volumeScale, 0, CurrentFrameIfInside()});
    Record(AudioEventType::PlayOneShot, clip, volumeScale);
    StartTracking();
}

// Seeking records no event. Without a clip the length is 0, so the position becomes 0.
void AudioSource::SetTime(float seconds) {
    const AudioClip* clip = Clip();
    const double length = clip ? clip->Length() : 0.0;
    position_ = std::clamp(static_cast<double>(Clamped(seconds, 0, 1e9f)), 0.0, length);
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_)
        return;
    mute_ = mute;
    Record(AudioEventType::Mute, Clip());
}

void AudioSource::SetVolume(float volume) {
    volume = Clamped(volume, 0, 1);
    if (volume == volume_)
        return;
    volume_ = volume;
    Record(AudioEventType::Volume, Clip());
}

void AudioSource::SetPitch(float pitch) {
    pitch = Clamped(pitch, 0, maxPitch);
    if (pitch == pitch_)
        return;
    pitch_ = pitch;
    Record(AudioEventType::Pitch, Clip());
}

void AudioSource::StartTracking() {
    AudioSystem::Get().Track(*this);
}

void AudioSource::Record(AudioEventType type, const AudioClip* clip, float volumeScale) {
    // While the engine itself is being torn down there is no system to tell, and none may be
    // made.
    AudioSystem* system =
        type == AudioEventType::Stop ? AudioSystem::Existing() : &AudioSystem::Get();
    if (!system)
        return;
    AudioEvent event;
    event.type = type;
    event.source = GetGameObject().Name();
    event.sourceId = InstanceId();
    if (clip) {
        event.clip = clip->Name();
        event.clipData = clip;
    }
    event.position = position_;
    event.volume = volume_;
    event.volumeScale = volumeScale;
    event.pitch = pitch_;
    event.mute = mute_;
    event.loop = loop_;
    event.ignoreListenerPause = ignoreListenerPause_;
    system->Record(std::move(event));
}

void AudioSource::Advance(double seconds, bool globallyPaused) {
    if (globallyPaused && !ignoreListenerPause_)
        return;
    const int frame = Engine::Get().TimeValues().frameCount;
    // One-shots share this step, so a pitch change also affects those already sounding: 0.02
    // seconds at pitch 2 moves them by 0.04.
    const double step = seconds * pitch_;
    if (playing_ && skipFrame_ != frame) {
        const AudioClip* clip = Clip();
        const double length = clip ? clip->Length() : 0.0;
        position_ += step;
        if (position_ >= length) {
            // Keeps the overshoot so that the loop stays in time: in a 2 second clip, 2.1 becomes
            // 0.1. An empty clip would make fmod divide by zero, so it ends instead even when
            // looping.
            if (loop_ && length > 0) {
                position_ = std::fmod(position_, length);
            } else {
                playing_ = false;
                // The End event reports the clip's length as its position; only then is the source
                // rewound.
                position_ = length;
                Record(AudioEventType::End, clip);
                position_ = 0;
            }
        }
    }
    // A finished one-shot is removed without an End event, and so is one whose clip no longer
    // exists.
    std::erase_if(oneShots_, [&](OneShot& shot) {
        const AudioClip* clip = shot.clip.Get();
        if (!clip)
            return true;
        if (shot.skipFrame != frame)
            shot.position += step;
        return shot.position >= clip->Length();
    });
}

}  // namespace engine
