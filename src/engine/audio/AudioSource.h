#pragma once

#include <tuple>
#include <vector>

#include "engine/audio/AudioClipSlot.h"
#include "engine/audio/AudioEvent.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"

namespace engine {

// Plays a clip on an object. Playback follows real time (the time scale does not change
// it; Audio::SetPaused stops its clock), faster or slower with the pitch. A source that does
// not loop stops by itself at the end of its clip. Every call that changes what is heard is
// handed to the audio back end (see AudioEvent).
//
// Scene files set the declared fields: "clip" (a resource path such as "Audio/Coin"),
// "playOnAwake", "loop", "mute", "volume", "pitch", "ignoreListenerPause".
class AudioSource final : public Component {
public:
    AudioClip* Clip() const { return clip_.Clip(); }
    // Changing the clip of a playing source stops it.
    void SetClip(AudioClip* clip);

    // Starts the clip from its beginning (a playing source restarts); a paused source
    // continues from where it was paused. Without a clip it logs a warning.
    void Play();
    // Stops the clip and any one-shots and rewinds to the beginning.
    void Stop();
    // Holds the clip where it is; UnPause (or Play) continues.
    void Pause();
    void UnPause();
    // Plays a clip over this source once, at volume x volumeScale, without touching the
    // source's own clip or playing state. Stop ends it too.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);

    // True while the source's own clip plays (not while paused, not for one-shots).
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }

    // The playback position in seconds; setting it seeks (clamped to the clip).
    float Time() const { return static_cast<float>(position_); }
    void SetTime(float seconds);

    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    // 0..1; values outside are clamped.
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    // Playback rate: 1 is normal, 2 twice as fast (and higher); clamped to 0..3, and 0 holds.
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Plays the clip each time the source is enabled.
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    // Keeps playing while Audio::SetPaused(true) holds everything else.
    bool IgnoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool ignore) { ignoreListenerPause_ = ignore; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            Field("clip", &AudioSource::clip_), Field("playOnAwake", &AudioSource::playOnAwake_),
            Field("loop", &AudioSource::loop_), Field("mute", &AudioSource::mute_),
            Field("volume", &AudioSource::volume_), Field("pitch", &AudioSource::pitch_),
            Field("ignoreListenerPause", &AudioSource::ignoreListenerPause_));
    }

private:
    friend class AudioSystem;

    struct OneShot {
        Ref<AudioClip> clip;
        float volumeScale;
        double position = 0;
        int skipFrame;
    };

    // Moves the clip and the one-shots on by `seconds` of real time.
    void Advance(double seconds, bool globallyPaused);
    // Whether the system must keep advancing this source.
    bool Sounding() const { return playing_ || !oneShots_.empty(); }
    void Record(AudioEventType type, const AudioClip* clip = nullptr, float volumeScale = 1);
    void StartTracking();
    // The frame a playback that starts now must not be advanced in: it began partway.
    static int CurrentFrameIfInside();

    AudioClipSlot clip_;
    bool playOnAwake_ = true;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool ignoreListenerPause_ = false;

    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
    int skipFrame_ = -1;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
