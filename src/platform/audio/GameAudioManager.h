#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "binding/BindableVantik.h"
#include "binding/commands/ICommand.h"
#include "core/reflection/Reflection.h"
#include "engine/audio/AudioSource.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "platform/audio/AudioName.h"

namespace engine {
class AudioClip;
}

namespace platform {

// Everything that makes a sound goes through the scene's GameAudioManager. Its sounds are
// its direct children, each with one AudioSource, addressed by the child's name. A caller
// plays a sound as music (isBgm) or as an effect: music follows the switch "SoundSwitch"
// (isSoundMute, soundVolume), effects follow "EffectSwitch" (isEffectMute, effectVolume).
// A name can sound on up to maxAudioCount pooled copies at once, cloned from the copy
// template under the first source. Music can cross-fade, and be picked at random from
// bgms (menu) or shopSounds (shop).
//
// An empty name or a name no child carries makes every operation do nothing. Published as
// the binding source "GameAudioManager" (SoundSwitch, EffectSwitch and their commands,
// BackCommand) from its first frame until it is destroyed. Main thread only.
class GameAudioManager : public binding::BindableVantik {
public:
    DECLARE_PROPERTIES(GameAudioManager, binding::BindableVantik) {
        p.Property("SoundSwitch", &GameAudioManager::SoundSwitch,
                   &GameAudioManager::SetSoundSwitchProperty);
        p.Property("EffectSwitch", &GameAudioManager::EffectSwitch,
                   &GameAudioManager::SetEffectSwitchProperty);
        CORE_READONLY_PROPERTY(SoundSwitchCommand);
        CORE_READONLY_PROPERTY(EffectSwitchCommand);
        CORE_READONLY_PROPERTY(BackCommand);
    }

public:
    static constexpr std::string_view SourceName = "GameAudioManager";
    static constexpr std::string_view SoundSwitchString = "SoundSwitch";
    static constexpr std::string_view EffectSwitchString = "EffectSwitch";
    static constexpr std::string_view commonPath = "Assets/Audio/Common";
    static constexpr std::string_view inGamePath = "Assets/Audio/InGameAudio";
    static constexpr std::string_view mainMenuPath = "Assets/Audio/MainMenuAudio";

    // Seconds FadeOutBgm takes.
    static inline float bgmFadeInTime = 2.0f;
    // What StoreBgmState wrote last: the music's clip name and playback position.
    static inline std::string previousBgm;
    static inline float bgmPlayTime = 0;

    // One playable copy of a sound: entry 0 of a name is the child itself.
    struct MultipleAudioUnit {
        std::string audioName;
        engine::Ref<engine::AudioSource> audio;
        engine::Ref<engine::Object> owner;  // who started it last
    };

    // Scene data.
    int32_t maxAudioCount = 10;
    engine::Ref<engine::GameObject> copyTemplate;  // cloned for a further copy of a sound
    float maxSfxVolume = 0;
    engine::Ref<engine::AudioSource> loopBgm;  // the current music
    bool enableMultipleAudio = false;
    AudioUsage currentUsage{};
    std::vector<engine::Ref<engine::AudioSource>> bgms;        // menu music
    std::vector<engine::Ref<engine::AudioSource>> shopSounds;  // shop music

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("maxAudioCount", &GameAudioManager::maxAudioCount),
            engine::Field("copyTemplate", &GameAudioManager::copyTemplate),
            engine::Field("maxSfxVolume", &GameAudioManager::maxSfxVolume),
            engine::Field("loopBgm", &GameAudioManager::loopBgm),
            engine::Field("enableMultipleAudio", &GameAudioManager::enableMultipleAudio),
            engine::Field("currentUsage", &GameAudioManager::currentUsage),
            engine::Field("bgms", &GameAudioManager::bgms),
            engine::Field("shopSounds", &GameAudioManager::shopSounds));
    }

    // The live manager: the registered one, else the first in the loaded scenes (then
    // remembered); nullptr, silently, when the scene has none. Fetch it at every use.
    static GameAudioManager* Instance();

    // The bound music and effect switches. Writing one applies it (SetSoundSwitch /
    // SetEffectSwitch) and stores it as 1 or 0 under its name, saved at once.
    bool SoundSwitch() const { return soundSwitch_; }
    void SetSoundSwitchProperty(bool value);
    bool EffectSwitch() const { return effectSwitch_; }
    void SetEffectSwitchProperty(bool value);
    const std::shared_ptr<binding::ICommand>& SoundSwitchCommand() const {
        return soundSwitchCommand_;
    }
    const std::shared_ptr<binding::ICommand>& EffectSwitchCommand() const {
        return effectSwitchCommand_;
    }
    // Closes the message box on top with its callback.
    const std::shared_ptr<binding::ICommand>& BackCommand() const { return backCommand_; }

    // Playing by name.
    void PlaySingleAudio(std::string_view audioName, bool isBgm);
    void PlaySingleLoopAudio(std::string_view audioName, bool isBgm);
    void PlayMultipleAudio(std::string_view audioName, engine::Object* owner, bool isBgm);
    // The same; `play` is not read.
    void PlayMultipleAudio(std::string_view audioName, engine::Object* owner, bool play,
                           bool isBgm);
    void PlayAudioIgnorePause(std::string_view audioName, bool isBgm);
    void InterruptPlaySingleAudio(std::string_view audioName);
    void PlayRandomPitchAudio(std::string_view audioName);
    void StopSingleLoopAudio(std::string_view audioName, bool force);
    void StopSingleAudio(std::string_view audioName);
    void StopMultipleAudio(std::string_view audioName, engine::Object* owner);
    // The first source's clip; nullptr for a name no child carries.
    engine::AudioClip* GetAudioClip(std::string_view audioName) const;

    // Applying a switch without storing it: the music (current and incoming) / every copy
    // but the music's is muted unless `on`.
    void SetSoundSwitch(bool on);
    void SetEffectSwitch(bool on);
    // Both switches from the stored settings (absent: on), applied and stored again.
    void InitSetting();
    void MuteAllAudio();
    // While an advertisement shows: everything silent, the switches untouched; the open
    // call gives every source back the mute of its switch.
    void ADMuteAllAudio();
    void ADOpenAllAudio();
    void SetSoundVolume(float volume);
    void SetEffectVolume(float volume);
    // Mutes the music when "SoundSwitch" is stored as 0; whether the music is muted.
    bool UpdateSoundSetting();
    void ResumeAudioPlay();
    void ResumeAllAudio() {}

    // The stored boolean settings: 1 or 0, saved at once; absent or non-zero reads true.
    static void SetBoolSetting(std::string_view key, bool value);
    static bool GetBoolSetting(std::string_view key);

    // Music changes. FadeBgm cross-fades to the sound `dest` over `duration` seconds
    // (ignored while a change is under way or when it already plays).
    void FadeBgm(float duration, std::string_view dest);
    void FadeOutBgm();
    void FadeAudio(float duration, std::string_view source, std::string_view dest);
    void FadeOutInAudio(float inDuration, float outDuration, float waitTime, float minVolume,
                        std::string_view audioName);
    // A random track of bgms / shopSounds other than the current music, cross-faded in
    // over 3 seconds when music plays; nothing while the current music is one of them.
    void PlayBgm();
    void PlayShopBgm();
    void StoreBgmState();

    // The fades: one step a frame against the real time since start-up; the waits between
    // phases count scaled seconds. Started on this component.
    engine::Routine XFade(float duration, engine::Ref<engine::AudioSource> a1,
                          engine::Ref<engine::AudioSource> a2, std::function<void()> endAction);
    engine::Routine XOut(float duration, engine::Ref<engine::AudioSource> a1,
                         std::function<void()> endAction);
    engine::Routine XIn(float duration, engine::Ref<engine::AudioSource> a1, bool isSound,
                        std::function<void()> endAction);
    engine::Routine XInOut(float inDuration, float outDuration, float waitTime, bool isSound,
                           engine::Ref<engine::AudioSource> a1);
    engine::Routine XFadeOutIn(float inDuration, float outDuration, float waitTime, float minVolume,
                               bool isSound, engine::Ref<engine::AudioSource> a1);

    // State, for the settings screens and tests.
    bool IsSoundMute() const { return isSoundMute_; }
    bool IsEffectMute() const { return isEffectMute_; }
    float SoundVolume() const { return soundVolume_; }
    float EffectVolume() const { return effectVolume_; }
    engine::AudioSource* PendingBgm() const { return pendingBgm_.Get(); }
    const std::vector<engine::Ref<engine::AudioSource>>& RangeBgms() const { return rangeBgms_; }
    // The copies of a name, entry 0 first; nullptr for an unknown name.
    const std::vector<MultipleAudioUnit>* Copies(std::string_view audioName) const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    using Registry = std::map<std::string, std::vector<MultipleAudioUnit>, std::less<>>;

    void BuildRegistry();
    // The first source of the name, or nullptr (empty or unknown name, source gone).
    engine::AudioSource* FirstSource(std::string_view audioName) const;
    // Mute and volume of the kind.
    bool MuteOf(bool isBgm) const { return isBgm ? isSoundMute_ : isEffectMute_; }
    float VolumeOf(bool isBgm) const { return isBgm ? soundVolume_ : effectVolume_; }
    // Whether a copy belongs to the current or the incoming music (by name).
    bool IsMusicCopy(const MultipleAudioUnit& unit) const;
    // Calls `apply` on every live copy of every name.
    void ForEachCopy(const std::function<void(const MultipleAudioUnit&)>& apply) const;
    // The copy a pooled play uses, made from the template when all are busy; nullptr
    // when the name is at its limit.
    MultipleAudioUnit* IdleOrNewCopy(std::vector<MultipleAudioUnit>& copies);
    void PlayRandomFrom(const std::vector<engine::Ref<engine::AudioSource>>& list);
    // One fade phase: `step` gets t from 0 towards 1 each frame until `duration` seconds of
    // real time have passed; a clock that went back starts the phase again.
    engine::Routine FadePhase(float duration, std::function<void(float)> step);

    Registry mutipleAudioDictionary_;
    std::vector<engine::Ref<engine::AudioSource>> rangeBgms_;
    engine::Ref<engine::AudioSource> pendingBgm_;
    bool isSoundMute_ = false;
    bool isEffectMute_ = false;
    float soundVolume_ = 0.5f;
    float effectVolume_ = 1.0f;
    bool soundSwitch_ = false;
    bool effectSwitch_ = false;
    std::shared_ptr<binding::ICommand> soundSwitchCommand_;
    std::shared_ptr<binding::ICommand> effectSwitchCommand_;
    std::shared_ptr<binding::ICommand> backCommand_;
    bool published_ = false;
};

}  // namespace platform
