/*
 * Runs animation tracks as timers: a track has a current entry and a queue, and passing time
 * raises the entry's completions and hands over to the next in the queue. An entry becomes current
 * through Begin, whether it was set, queued on an empty track or reached in the queue. Callbacks
 * may change tracks in the middle of these steps, so entries are held by shared pointers and the
 * current one is checked again after a signal.
 */
#include "engine/animation/SkeletonAnimationState.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/system/Log.h"

namespace engine {

namespace {

// A very long step over a very short looping animation reports no more than this many ends.
constexpr double MaxCompletionsPerUpdate = 1000;

}  // namespace

std::shared_ptr<TrackEntry> SkeletonAnimationState::MakeEntry(int track, std::string_view animation,
                                                              bool loop) {
    if (track < 0) {
        Log::Error("Skeleton track " + std::to_string(track) + " does not exist");
        return nullptr;
    }
    const SkeletonData* data = data_.Get();
    const SkeletonAnimationInfo* info = data ? data->FindAnimation(animation) : nullptr;
    if (!info) {
        Log::Error("Skeleton animation \"" + std::string(animation) + "\" not found" +
                   (data ? " in " + data->Name() : std::string(" (no skeleton data)")));
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->trackIndex_ = track;
    entry->animationName_ = info->name;
    // A negative duration counts as 0, so UpdateTrack has only zero and positive durations to
    // handle.
    entry->duration_ = std::max(0.0f, info->duration);
    entry->loop_ = loop;
    return entry;
}

SkeletonAnimationState::Track* SkeletonAnimationState::TrackAt(int track, bool create) {
    if (track < 0)
        return nullptr;
    const size_t index = static_cast<size_t>(track);
    if (tracks_.size() <= index) {
        if (!create)
            return nullptr;
        tracks_.resize(index + 1);
    }
    return &tracks_[index];
}

void SkeletonAnimationState::Begin(Track& track, std::shared_ptr<TrackEntry> entry) {
    // The swap comes before the signals, so an End callback already finds the new entry current.
    std::shared_ptr<TrackEntry> old = std::exchange(track.current, entry);
    if (old)
        end_.Raise(*old);
    // An End callback may have replaced or cleared the new entry; it then gets no Start.
    if (track.current == entry)
        start_.Raise(*entry);
}

TrackEntry* SkeletonAnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
    auto entry = MakeEntry(track, animation, loop);
    if (!entry)
        return nullptr;
    Track& t = *TrackAt(track, true);
    t.queue.clear();
    Begin(t, entry);
    return entry.get();
}

TrackEntry* SkeletonAnimationState::AddAnimation(int track, std::string_view animation, bool loop,
                                                 float delay) {
    auto entry = MakeEntry(track, animation, loop);
    if (!entry)
        return nullptr;
    Track& t = *TrackAt(track, true);
    if (!t.current && t.queue.empty()) {
        Begin(t, entry);
        return entry.get();
    }
    const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    // A positive delay is kept as given; otherwise it counts back from the end of the entry
    // before. With a duration of 2, a delay of -0.5 gives 1.5 and a delay of 0 gives 2. The result
    // stops at 0.
    entry->delay_ = delay > 0 ? delay : std::max(0.0f, last.duration_ + delay);
    t.queue.push_back(entry);
    return entry.get();
}

TrackEntry* SkeletonAnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size())
        return nullptr;
    return tracks_[static_cast<size_t>(track)].current.get();
}

void SkeletonAnimationState::ClearTrack(int track) {
    Track* t = TrackAt(track, false);
    if (!t)
        return;
    // The queue is emptied before End is raised, so an animation that a callback adds finds an
    // empty track, begins at once and is not wiped.
    t->queue.clear();
    if (auto old = std::move(t->current))
        end_.Raise(*old);
}

void SkeletonAnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i)
        ClearTrack(static_cast<int>(i));
}

void SkeletonAnimationState::Update(float deltaTime) {
    // The count is taken first: tracks that callbacks add during this update begin to advance with
    // the next one.
    const size_t count = tracks_.size();
    for (size_t i = 0; i < count; ++i)
        UpdateTrack(i, deltaTime);
}

void SkeletonAnimationState::UpdateTrack(size_t index, float deltaTime) {
    Track& track = tracks_[index];
    // This reference keeps the entry alive when a callback takes it off the track while its signal
    // is being raised.
    std::shared_ptr<TrackEntry> entry = track.current;
    if (!entry)
        return;
    const float step = deltaTime * timeScale_ * entry->timeScale_;
    const double before = entry->trackTime_;
    entry->trackTime_ += step;
    const double after = entry->trackTime_;

    double ends = 0;
    if (entry->loop_) {
        // Counts the loop ends crossed in this step. With duration 0.8, going from 0.7 to 1.7
        // gives floor(2.125) - floor(0.875) = 2.
        if (entry->duration_ > 0)
            ends = std::floor(after / entry->duration_) - std::floor(before / entry->duration_);
        else
            ends = step > 0 ? 1 : 0;
    } else if (!entry->completed_ && after >= entry->duration_) {
        entry->completed_ = true;
        ends = 1;
    }
    // A step backwards gives a negative count, which becomes 0 and raises nothing.
    ends = std::clamp(ends, 0.0, MaxCompletionsPerUpdate);
    for (double k = 0; k < ends; ++k) {
        complete_.Raise(*entry);
        if (track.current != entry)
            return;  // a callback changed the track
    }
    if (!track.queue.empty() && entry->trackTime_ >= track.queue.front()->delay_) {
        std::shared_ptr<TrackEntry> next = track.queue.front();
        track.queue.pop_front();
        // Time past the hand-over point carries over: at 2.1 with a delay of 2, the next entry
        // starts at 0.1.
        next->trackTime_ = entry->trackTime_ - next->delay_;
        Begin(track, next);
    }
}

}  // namespace engine
