#include "engine/assets/AsyncLoadQueue.h"

#include <algorithm>
#include <exception>

#include "engine/system/Log.h"
#include "engine/time/Time.h"

namespace engine {

void AsyncLoadQueue::Add(int priority, std::function<bool()> step) {
    auto job = std::make_shared<Job>();
    job->order = nextOrder_++;
    job->priority = priority;
    job->frame = Time::FrameCount();
    job->step = std::move(step);
    jobs_.push_back(std::move(job));
}

void AsyncLoadQueue::Tick() {
    const int frame = Time::FrameCount();
    std::vector<std::shared_ptr<Job>> due;
    for (const auto& job : jobs_)
        if (job->frame < frame)
            due.push_back(job);
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority > b->priority : a->order < b->order;
    });
    for (const auto& job : due) {
        try {
            job->finished = job->step();
        } catch (const std::exception& e) {
            Log::Exception(e);
            job->finished = true;
        } catch (...) {
            Log::Error("An asset load step threw a value that is not an exception");
            job->finished = true;
        }
    }
    std::erase_if(jobs_, [](const auto& job) { return job->finished; });
}

}  // namespace engine
