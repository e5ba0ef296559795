#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/object/Subscription.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

namespace engine {

// An engine local: it goes with the engine.
AudioSystem& AudioSystem::Get() {
    Engine& engine = Engine::Get();
    if (AudioSystem* existing = engine.FindLocal<AudioSystem>())
        return *existing;
    AudioSystem& system = engine.Local<AudioSystem>();
    system.hook_ = engine.AfterUpdate().Subscribe([&system] { system.Tick(); });
    return system;
}

AudioSystem* AudioSystem::Existing() {
    return Engine::Get().FindLocal<AudioSystem>();
}

void AudioSystem::Record(AudioEvent event) {
    event.time = Time::UnscaledTime();
    if (backend)
        backend->OnEvent(event);
}

void AudioSystem::Track(AudioSource& source) {
    for (const auto& ref : playing_)
        if (ref.Get() == &source)
            return;
    playing_.emplace_back(&source);
}

std::vector<AudioSource*> AudioSystem::Tracked() const {
    std::vector<AudioSource*> out;
    for (const auto& ref : playing_)
        if (AudioSource* source = ref.Get())
            out.push_back(source);
    return out;
}

void AudioSystem::Tick() {
    // Sound runs in real time: the time scale does not slow it, the global pause (and the
    // application going to the background) stops its clock.
    if (Engine::Get().Paused())
        return;
    const double elapsed = Time::UnscaledDeltaTime();
    const auto snapshot = playing_;
    for (const auto& ref : snapshot)
        if (AudioSource* source = ref.Get())
            source->Advance(elapsed, paused);
    std::erase_if(playing_, [](const Ref<AudioSource>& ref) {
        AudioSource* source = ref.Get();
        return !source || !source->Sounding();
    });
}

}  // namespace engine
