#include "platform/audio/GameAudioManager.h"

#include <utility>

#include "binding/BindingManager.h"
#include "binding/commands/RelayCommand.h"
#include "core/Format.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/Transform.h"
#include "engine/scene/Instantiate.h"
#include "engine/system/Log.h"
#include "engine/system/Random.h"
#include "engine/system/Settings.h"
#include "platform/PlatformHooks.h"
#include "platform/SceneInstance.h"

namespace platform {

namespace {

engine::Ref<GameAudioManager>& RegisteredInstance() {
    static engine::Ref<GameAudioManager> instance;
    return instance;
}

// Play continues a paused source; these plays start the clip over.
void PlayFromStart(engine::AudioSource& source) {
    if (source.IsPaused())
        source.Stop();
    source.Play();
}

}  // namespace

GameAudioManager* GameAudioManager::Instance() {
    return FindRecordedInstance(RegisteredInstance());
}

void GameAudioManager::Awake() {
    BuildRegistry();
    engine::Audio::SetPaused(false);
    RegisteredInstance() = this;
}

void GameAudioManager::BuildRegistry() {
    for (engine::Transform* child : GetTransform().Children()) {
        engine::GameObject& object = child->GetGameObject();
        auto* source = object.GetComponent<engine::AudioSource>();
        if (!source) {
            // A sound object without a source cannot play; the rest of the sounds still can.
            engine::Log::Warning(
                core::Format("Audio {0} has no AudioSource and is skipped", object.Name()), this);
            continue;
        }
        source->SetPlayOnAwake(false);
        if (mutipleAudioDictionary_.contains(object.Name()))
            continue;  // the first child of a name is the sound
        mutipleAudioDictionary_[object.Name()].push_back(
            MultipleAudioUnit{object.Name(), engine::Ref<engine::AudioSource>(source), {}});
    }
}

void GameAudioManager::OnEnable() {
    if (loopBgm && !loopBgm->IsPlaying()) {
        loopBgm->SetLoop(true);
        loopBgm->SetMute(isSoundMute_);
        loopBgm->SetVolume(soundVolume_);
        loopBgm->Play();
    }
    rangeBgms_ = bgms;
    InitSetting();
}

void GameAudioManager::Start() {
    soundSwitchCommand_ =
        std::make_shared<binding::RelayCommand>([this] { SetSoundSwitchProperty(!SoundSwitch()); });
    effectSwitchCommand_ = std::make_shared<binding::RelayCommand>(
        [this] { SetEffectSwitchProperty(!EffectSwitch()); });
    backCommand_ =
        std::make_shared<binding::RelayCommand>([] { PlatformHooks::CloseCurrentMessageBox(); });
    binding::BindingManager::Instance().AddSource(core::ObjectHandle(this),
                                                  std::string(SourceName));
    published_ = true;
}

void GameAudioManager::OnDisable() {
    if (RegisteredInstance() == this)
        RegisteredInstance().Reset();
    // Disabling stops the fade's routine before it ends: the change is made at once, or the
    // waiting change would make every later FadeBgm wait for ever.
    if (engine::AudioSource* incoming = pendingBgm_.Get()) {
        if (loopBgm && loopBgm.Get() != incoming)
            loopBgm->Stop();
        loopBgm = incoming;
        incoming->SetVolume(soundVolume_);
        pendingBgm_.Reset();
    }
}

void GameAudioManager::OnDestroy() {
    if (published_)
        binding::BindingManager::Instance().RemoveSource(core::ObjectHandle(this));
    published_ = false;
}

// --- Switches and settings ---

void GameAudioManager::SetSoundSwitchProperty(bool value) {
    SetProperty(soundSwitch_, value, "SoundSwitch");
    SetSoundSwitch(value);
    SetBoolSetting(SoundSwitchString, value);
}

void GameAudioManager::SetEffectSwitchProperty(bool value) {
    SetProperty(effectSwitch_, value, "EffectSwitch");
    SetEffectSwitch(value);
    SetBoolSetting(EffectSwitchString, value);
}

void GameAudioManager::SetSoundSwitch(bool on) {
    if (loopBgm)
        loopBgm->SetMute(!on);
    if (pendingBgm_)
        pendingBgm_->SetMute(!on);
    isSoundMute_ = !on;
}

void GameAudioManager::SetEffectSwitch(bool on) {
    ForEachCopy([&](const MultipleAudioUnit& unit) {
        if (!IsMusicCopy(unit))
            unit.audio->SetMute(!on);
    });
    isEffectMute_ = !on;
}

void GameAudioManager::InitSetting() {
    SetSoundSwitchProperty(GetBoolSetting(SoundSwitchString));
    SetEffectSwitchProperty(GetBoolSetting(EffectSwitchString));
}

void GameAudioManager::MuteAllAudio() {
    SetSoundSwitch(false);
    SetEffectSwitch(false);
}

void GameAudioManager::ADMuteAllAudio() {
    if (loopBgm)
        loopBgm->SetMute(true);
    if (pendingBgm_)
        pendingBgm_->SetMute(true);
    ForEachCopy([](const MultipleAudioUnit& unit) { unit.audio->SetMute(true); });
}

void GameAudioManager::ADOpenAllAudio() {
    ForEachCopy([&](const MultipleAudioUnit& unit) {
        if (!IsMusicCopy(unit))
            unit.audio->SetMute(isEffectMute_);
    });
    if (loopBgm)
        loopBgm->SetMute(isSoundMute_);
    if (pendingBgm_)
        pendingBgm_->SetMute(isSoundMute_);
}

void GameAudioManager::SetSoundVolume(float volume) {
    if (loopBgm)
        loopBgm->SetVolume(volume);
    if (pendingBgm_)
        pendingBgm_->SetVolume(volume);
    soundVolume_ = volume;
}

void GameAudioManager::SetEffectVolume(float volume) {
    ForEachCopy([&](const MultipleAudioUnit& unit) {
        if (!IsMusicCopy(unit))
            unit.audio->SetVolume(volume);
    });
    effectVolume_ = volume;
}

bool GameAudioManager::UpdateSoundSetting() {
    if (!loopBgm)
        return false;
    const bool off = engine::Settings::HasKey(SoundSwitchString) &&
                     engine::Settings::GetInt(SoundSwitchString) == 0;
    loopBgm->SetMute(off);
    return off;
}

void GameAudioManager::ResumeAudioPlay() {
    if (loopBgm && !UpdateSoundSetting())
        loopBgm->UnPause();
}

void GameAudioManager::SetBoolSetting(std::string_view key, bool value) {
    engine::Settings::SetInt(key, value ? 1 : 0);
    engine::Settings::Save();
}

bool GameAudioManager::GetBoolSetting(std::string_view key) {
    return !engine::Settings::HasKey(key) || engine::Settings::GetInt(key) != 0;
}

// --- Playing by name ---

engine::AudioSource* GameAudioManager::FirstSource(std::string_view audioName) const {
    if (audioName.empty())
        return nullptr;
    const auto it = mutipleAudioDictionary_.find(audioName);
    if (it == mutipleAudioDictionary_.end() || it->second.empty())
        return nullptr;
    return it->second.front().audio.Get();
}

const std::vector<GameAudioManager::MultipleAudioUnit>* GameAudioManager::Copies(
    std::string_view audioName) const {
    const auto it = mutipleAudioDictionary_.find(audioName);
    return it == mutipleAudioDictionary_.end() ? nullptr : &it->second;
}

bool GameAudioManager::IsMusicCopy(const MultipleAudioUnit& unit) const {
    return (loopBgm && unit.audioName == loopBgm->GetGameObject().Name()) ||
           (pendingBgm_ && unit.audioName == pendingBgm_->GetGameObject().Name());
}

void GameAudioManager::ForEachCopy(
    const std::function<void(const MultipleAudioUnit&)>& apply) const {
    for (const auto& [name, copies] : mutipleAudioDictionary_)
        for (const MultipleAudioUnit& unit : copies)
            if (unit.audio)
                apply(unit);
}

void GameAudioManager::PlaySingleAudio(std::string_view audioName, bool isBgm) {
    engine::AudioSource* source = FirstSource(audioName);
    if (!source)
        return;
    source->SetMute(MuteOf(isBgm));
    source->SetVolume(VolumeOf(isBgm));
    PlayFromStart(*source);
    if (isBgm)
        loopBgm = source;
}

void GameAudioManager::PlaySingleLoopAudio(std::string_view audioName, bool isBgm) {
    engine::AudioSource* source = FirstSource(audioName);
    if (!source || source->IsPlaying())
        return;
    source->SetMute(MuteOf(isBgm));
    source->SetVolume(VolumeOf(isBgm));
    source->SetLoop(true);
    source->Play();
    if (isBgm)
        loopBgm = source;
}

void GameAudioManager::PlayMultipleAudio(std::string_view audioName, engine::Object* owner,
                                         bool isBgm) {
    // Music switched off silences pooled sounds of both kinds.
    if (audioName.empty() || isSoundMute_)
        return;
    const auto it = mutipleAudioDictionary_.find(audioName);
    if (it == mutipleAudioDictionary_.end())
        return;
    MultipleAudioUnit* unit = IdleOrNewCopy(it->second);
    if (!unit)
        return;
    unit->owner = engine::Ref<engine::Object>(owner);
    unit->audio->SetPitch(1);
    unit->audio->SetVolume(VolumeOf(isBgm));
    unit->audio->Play();
}

void GameAudioManager::PlayMultipleAudio(std::string_view audioName, engine::Object* owner,
                                         bool /*play*/, bool isBgm) {
    PlayMultipleAudio(audioName, owner, isBgm);
}

GameAudioManager::MultipleAudioUnit* GameAudioManager::IdleOrNewCopy(
    std::vector<MultipleAudioUnit>& copies) {
    MultipleAudioUnit* idle = nullptr;
    for (MultipleAudioUnit& unit : copies)
        if (unit.audio && !unit.audio->IsPlaying())
            idle = &unit;
    if (idle)
        return idle;
    engine::AudioSource* first = copies.empty() ? nullptr : copies.front().audio.Get();
    // Without a template the pool is the copies there are.
    if (!first || !copyTemplate || static_cast<int32_t>(copies.size()) >= maxAudioCount)
        return nullptr;
    engine::GameObject& clone = engine::Instantiate(*copyTemplate, &first->GetTransform());
    clone.SetName(copies.front().audioName);
    auto* source = clone.GetComponent<engine::AudioSource>();
    if (!source)
        source = &clone.AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(first->Clip());
    // A new copy is as silent as the sound it copies, so a switched-off effect stays off.
    source->SetMute(first->Mute());
    copies.push_back(
        MultipleAudioUnit{copies.front().audioName, engine::Ref<engine::AudioSource>(source), {}});
    return &copies.back();
}

void GameAudioManager::PlayAudioIgnorePause(std::string_view audioName, bool isBgm) {
    if (isSoundMute_)
        return;
    engine::AudioSource* source = FirstSource(audioName);
    if (!source || source->IsPlaying())
        return;
    source->SetVolume(VolumeOf(isBgm));
    source->Play();
}

void GameAudioManager::InterruptPlaySingleAudio(std::string_view audioName) {
    engine::AudioSource* source = FirstSource(audioName);
    if (!source)
        return;
    if (source->IsPlaying())
        source->Stop();
    source->SetVolume(effectVolume_);
    PlayFromStart(*source);
}

void GameAudioManager::PlayRandomPitchAudio(std::string_view audioName) {
    engine::AudioSource* source = FirstSource(audioName);
    if (!source || source->IsPlaying())
        return;
    source->SetPitch(engine::Random::Range(0.5f, 1.0f));
    source->SetVolume(effectVolume_);
    source->Play();
}

void GameAudioManager::StopSingleLoopAudio(std::string_view audioName, bool force) {
    if (isSoundMute_)
        return;
    engine::AudioSource* source = FirstSource(audioName);
    if (!source || (!source->IsPlaying() && !force))
        return;
    source->SetMute(false);
    source->SetLoop(false);
    source->Stop();
}

void GameAudioManager::StopSingleAudio(std::string_view audioName) {
    if (engine::AudioSource* source = FirstSource(audioName))
        source->Stop();
}

void GameAudioManager::StopMultipleAudio(std::string_view audioName, engine::Object* owner) {
    if (audioName.empty())
        return;
    const auto it = mutipleAudioDictionary_.find(audioName);
    if (it == mutipleAudioDictionary_.end())
        return;
    const engine::Ref<engine::Object> who(owner);
    for (MultipleAudioUnit& unit : it->second)
        if (unit.audio && unit.owner == who)
            unit.audio->Stop();
}

engine::AudioClip* GameAudioManager::GetAudioClip(std::string_view audioName) const {
    engine::AudioSource* source = FirstSource(audioName);
    return source ? source->Clip() : nullptr;
}

}  // namespace platform
