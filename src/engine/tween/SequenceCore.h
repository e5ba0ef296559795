#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

// A timeline of child tweens and callbacks, each placed at a start time. Its own ease (Linear
// unless set) bends the timeline as a whole.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // Places a child at `start` seconds (its own delay is added); returns false, logging
    // why, when the child cannot be taken.
    bool Insert(float start, std::shared_ptr<TweenCore> child);
    void Extend(float seconds) { duration_ += seconds; }
    float End() const { return duration_; }
    float LastStart() const { return lastStart_; }

    float PlayDuration() const override { return duration_; }

protected:
    void Advance(float a, float b) override;
    void RewindValues() override;
    bool HasPath() const override { return true; }
    void RestartPlay() override { RewindValues(); }

private:
    struct Child {
        float start;
        std::shared_ptr<TweenCore> tween;
    };
    float Eased(float local) const;

    std::vector<Child> children_;
    float duration_ = 0;
    float lastStart_ = 0;
};

}  // namespace engine::detail
