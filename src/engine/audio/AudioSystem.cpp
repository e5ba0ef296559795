#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/object/Subscription.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// The hook's callback owns the system; this only finds it again. When the engine goes, its
// hook and with it the system go too, and the weak handle expires.
struct EngineLink {
    std::weak_ptr<AudioSystem> system;
    Subscription hook;
};

EngineLink& Link() {
    static EngineLink link;
    return link;
}

}  // namespace

AudioSystem& AudioSystem::Get() {
    if (auto existing = Link().system.lock())
        return *existing;
    auto system = std::make_shared<AudioSystem>();
    Link().system = system;
    Link().hook = Engine::Get().AfterUpdate().Subscribe([system] { system->Tick(); });
    return *system;
}

AudioSystem* AudioSystem::Existing() {
    return Link().system.lock().get();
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
