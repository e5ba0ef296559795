#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/SkeletonData.h"
#include "engine/object/Ref.h"
#include "engine/object/Signal.h"

namespace engine {

// One animation playing (or queued) on a track of a skeleton.
class TrackEntry {
public:
    int TrackIndex() const { return trackIndex_; }
    const std::string& AnimationName() const { return animationName_; }
    float Duration() const { return duration_; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Seconds played, counted on over loops.
    float TrackTime() const { return trackTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    // For a queued entry: the time of the entry before it at which it starts.
    float Delay() const { return delay_; }

private:
    friend class SkeletonAnimationState;
    int trackIndex_ = 0;
    std::string animationName_;
    float duration_ = 0;
    bool loop_ = false;
    float trackTime_ = 0;
    float timeScale_ = 1;
    float delay_ = 0;
    bool completed_ = false;  // a non-looping entry reports completion once
};

// The tracks of a skeleton and the animations on them. Complete is raised each time an
// entry reaches the end of its animation: once for a non-looping one (which then holds its
// last pose), at the end of every loop for a looping one. Start is raised when an entry
// becomes current, End when it is replaced or cleared. Callbacks may change the tracks.
class SkeletonAnimationState {
public:
    void SetData(SkeletonData* data) { data_ = Ref<SkeletonData>(data); }
    SkeletonData* Data() const { return data_.Get(); }

    // Entries handed out stay valid while they are on their track.
    // Replaces what the track plays. An unknown animation logs an error and gives nullptr.
    TrackEntry* SetAnimation(int track, std::string_view animation, bool loop);
    // Queues an animation after the last one of the track: it starts `delay` seconds into
    // the entry before it, or, for a delay <= 0, that long before that entry's end. On an
    // empty track it starts at once.
    TrackEntry* AddAnimation(int track, std::string_view animation, bool loop, float delay);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    void Update(float deltaTime);

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    Signal<TrackEntry&>& Start() { return start_; }
    Signal<TrackEntry&>& Complete() { return complete_; }
    Signal<TrackEntry&>& End() { return end_; }

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> MakeEntry(int track, std::string_view animation, bool loop);
    Track* TrackAt(int track, bool create);
    void Begin(Track& track, std::shared_ptr<TrackEntry> entry);
    void UpdateTrack(size_t index, float deltaTime);

    Ref<SkeletonData> data_;
    std::deque<Track> tracks_;  // a deque: references stay valid as tracks are added
    float timeScale_ = 1;
    Signal<TrackEntry&> start_, complete_, end_;
};

}  // namespace engine
