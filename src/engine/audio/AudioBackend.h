#pragma once

#include <vector>

#include "engine/audio/AudioEvent.h"

namespace engine {

// Where the sound goes. The engine keeps the state of every source (clip, position, volume)
// and tells the back end what happens to it; a desktop front end mixes from that, the
// headless back end writes it down.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void OnEvent(const AudioEvent& event) = 0;
};

// Plays nothing and keeps the events in order, for tests and headless runs. A long run keeps
// only the most recent ones (the older half goes once `maxEvents` is reached).
class HeadlessAudioBackend final : public AudioBackend {
public:
    static constexpr size_t maxEvents = 10000;

    void OnEvent(const AudioEvent& event) override {
        if (events_.size() >= maxEvents)
            events_.erase(events_.begin(), events_.begin() + maxEvents / 2);
        events_.push_back(event);
    }

    const std::vector<AudioEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    std::vector<AudioEvent> events_;
};

}  // namespace engine
