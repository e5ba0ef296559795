#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/FrameSystem.h"

namespace engine {

// The asynchronous asset work of the current engine, carried out at the end of each frame
// (the EndOfFrame hook). A step never runs in the frame it was added in; due steps run
// highest priority first (ties: in the order added), and a step that returns false (still
// waiting, e.g. for a download) runs again on the next frame.
class AsyncLoadQueue : public FrameSystem<AsyncLoadQueue> {
public:
    static Signal<>& Hook(Engine& engine) { return engine.EndOfFrame(); }

    void Add(int priority, std::function<bool()> step);
    void Tick();

private:
    struct Job {
        uint64_t order;
        int priority;
        int frame;
        std::function<bool()> step;
        bool finished = false;
    };
    std::vector<std::shared_ptr<Job>> jobs_;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
