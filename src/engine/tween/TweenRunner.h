#pragma once

#include <memory>
#include <vector>

#include "engine/runtime/FrameSystem.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Plays the tweens of the current engine, once per frame after the Update phase.
class TweenRunner : public FrameSystem<TweenRunner> {
public:
    static Signal<>& Hook(Engine& engine) { return engine.AfterUpdate(); }

    void Add(std::shared_ptr<detail::TweenCore> tween);
    void Tick();

    // Tweens still running on their own (not those inside sequences).
    const std::vector<std::shared_ptr<detail::TweenCore>>& Running() const { return tweens_; }

private:
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

}  // namespace engine
