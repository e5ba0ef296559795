// The music changes and the volume fades of the audio manager.
#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/system/Random.h"
#include "engine/time/Time.h"
#include "platform/audio/GameAudioManager.h"

namespace platform {

namespace {

// Seconds a random music pick cross-fades in while other music plays.
constexpr float RandomBgmFadeTime = 3.0f;

double Now() {
    return engine::Time::RealtimeSinceStartup();
}

float Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

}  // namespace

engine::Routine GameAudioManager::FadePhase(float duration, std::function<void(float)> step) {
    double start = Now();
    double end = start + duration;
    while (Now() < end) {
        const double now = Now();
        if (end - now > duration) {
            start = now;
            end = now + duration;
        }
        step(static_cast<float>((now - start) / duration));
        co_await engine::NextFrame{};
    }
}

engine::Routine GameAudioManager::XFade(float duration, engine::Ref<engine::AudioSource> a1,
                                        engine::Ref<engine::AudioSource> a2,
                                        std::function<void()> endAction) {
    if (!a1 || !a2)
        co_return;
    const float volume = a1->Volume();
    if (!a2->IsPlaying())
        a2->Play();
    const float incomingStart = a2->Volume();
    co_await FadePhase(duration, [&](float t) {
        if (a1)
            a1->SetVolume(volume * (1 - t));
        if (a2)
            a2->SetVolume(Lerp(incomingStart, volume, t));
    });
    if (a1) {
        a1->SetVolume(0);
        a1->Stop();
    }
    if (a2)
        a2->SetVolume(volume);
    if (endAction)
        endAction();
}

engine::Routine GameAudioManager::XOut(float duration, engine::Ref<engine::AudioSource> a1,
                                       std::function<void()> endAction) {
    if (!a1)
        co_return;
    const float start = a1->Volume();
    co_await FadePhase(duration, [&](float t) {
        if (a1)
            a1->SetVolume(std::clamp(Lerp(start, 0, t), 0.0f, 1.0f));
    });
    if (a1) {
        a1->SetVolume(0);
        a1->Stop();
    }
    if (endAction)
        endAction();
}

engine::Routine GameAudioManager::XIn(float duration, engine::Ref<engine::AudioSource> a1,
                                      bool isSound, std::function<void()> endAction) {
    if (!a1)
        co_return;
    const float target = VolumeOf(isSound);
    a1->SetVolume(0);
    if (!a1->IsPlaying())
        a1->Play();
    co_await FadePhase(duration, [&](float t) {
        if (a1)
            a1->SetVolume(std::clamp(Lerp(0, target, t), 0.0f, 1.0f));
    });
    if (a1)
        a1->SetVolume(target);
    if (endAction)
        endAction();
}

engine::Routine GameAudioManager::XInOut(float inDuration, float outDuration, float waitTime,
                                         bool isSound, engine::Ref<engine::AudioSource> a1) {
    co_await XIn(inDuration, a1, isSound, nullptr);
    co_await engine::WaitSeconds{waitTime};
    co_await XOut(outDuration, a1, nullptr);
}

engine::Routine GameAudioManager::XFadeOutIn(float inDuration, float outDuration, float waitTime,
                                             float minVolume, bool isSound,
                                             engine::Ref<engine::AudioSource> a1) {
    if (!a1)
        co_return;
    const float start = a1->Volume();
    const float floor = std::min(minVolume, 1.0f);
    co_await FadePhase(outDuration, [&](float t) {
        if (a1)
            a1->SetVolume(std::clamp(Lerp(start, minVolume, t), floor, 1.0f));
    });
    if (!a1)
        co_return;
    a1->SetVolume(minVolume);
    co_await engine::WaitSeconds{waitTime};
    if (!a1)
        co_return;
    const float target = VolumeOf(isSound);
    if (!a1->IsPlaying())
        a1->Play();
    co_await FadePhase(inDuration, [&](float t) {
        if (a1)
            a1->SetVolume(std::clamp(Lerp(minVolume, target, t), 0.0f, 1.0f));
    });
    if (a1)
        a1->SetVolume(target);
}

void GameAudioManager::FadeBgm(float duration, std::string_view dest) {
    if (dest.empty() || pendingBgm_)
        return;
    if (!loopBgm) {
        engine::AudioSource* first = FirstSource(dest);
        if (!first)
            return;
        loopBgm = first;
        pendingBgm_ = first;
        first->Play();
        first->SetVolume(soundVolume_);
        first->SetMute(!soundSwitch_);
        StartRoutine(XIn(duration, loopBgm, true, [this] { pendingBgm_.Reset(); }));
        return;
    }
    if (loopBgm->GetGameObject().Name() == dest)
        return;
    engine::AudioSource* next = FirstSource(dest);
    if (!next)
        return;
    pendingBgm_ = next;
    next->SetVolume(soundVolume_);
    next->SetMute(!soundSwitch_);
    StartRoutine(XFade(duration, loopBgm, pendingBgm_, [this, incoming = pendingBgm_] {
        loopBgm = incoming;
        pendingBgm_.Reset();
    }));
}

void GameAudioManager::FadeOutBgm() {
    if (loopBgm)
        StartRoutine(XOut(bgmFadeInTime, loopBgm, nullptr));
}

void GameAudioManager::FadeAudio(float duration, std::string_view source, std::string_view dest) {
    if (isSoundMute_)
        return;
    engine::AudioSource* outgoing = FirstSource(source);
    engine::AudioSource* incoming = FirstSource(dest);
    if (outgoing && incoming)
        StartRoutine(XFade(duration, outgoing, incoming, nullptr));
}

void GameAudioManager::FadeOutInAudio(float inDuration, float outDuration, float waitTime,
                                      float minVolume, std::string_view audioName) {
    if (engine::AudioSource* source = FirstSource(audioName))
        StartRoutine(XFadeOutIn(inDuration, outDuration, waitTime, minVolume, false, source));
}

void GameAudioManager::PlayBgm() {
    PlayRandomFrom(bgms);
}

void GameAudioManager::PlayShopBgm() {
    PlayRandomFrom(shopSounds);
}

void GameAudioManager::PlayRandomFrom(const std::vector<engine::Ref<engine::AudioSource>>& list) {
    if (loopBgm && std::find(list.begin(), list.end(), loopBgm) != list.end())
        return;
    rangeBgms_ = list;
    std::vector<engine::AudioSource*> live;
    for (const auto& entry : rangeBgms_)
        if (entry)
            live.push_back(entry.Get());
    if (live.empty())
        return;
    engine::AudioSource* pick = nullptr;
    do {
        pick =
            live[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(live.size())))];
    } while (loopBgm && loopBgm == pick);

    pick->SetLoop(false);
    pick->SetMute(isSoundMute_);
    pick->SetVolume(soundVolume_);
    if (!loopBgm || !loopBgm->IsPlaying())
        pick->Play();
    else
        FadeAudio(RandomBgmFadeTime, loopBgm->GetGameObject().Name(), pick->GetGameObject().Name());
    loopBgm = pick;
}

void GameAudioManager::StoreBgmState() {
    if (!loopBgm)
        return;
    engine::AudioClip* clip = loopBgm->Clip();
    previousBgm = clip ? clip->Name() : std::string();
    bgmPlayTime = loopBgm->Time();
}

}  // namespace platform
