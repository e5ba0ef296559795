#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/object/Component.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/system/Log.h"
#include "engine/time/Time.h"

namespace engine {

struct RoutineScheduler::Record {
    uint64_t id;
    Ref<Component> owner;
    // The routine and the routines it waits for, innermost last.
    std::vector<Routine::Handle> stack;
    detail::WaitRequest wait;
    double deadline = 0;      // for timed waits
    uint64_t waitSerial = 0;  // the pass during which the wait began
    int waitFrame = 0;        // the frame during which the wait began
    bool running = false;
    bool finished = false;

    void DestroyFrames() {
        while (!stack.empty()) {
            stack.back().destroy();
            stack.pop_back();
        }
    }
};

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid())
        return {};
    auto record = std::make_unique<Record>();
    record->id = nextId_++;
    record->owner = Ref<Component>(&owner);
    record->stack.push_back(routine.Release());
    Record& ref = *record;
    records_.push_back(std::move(record));
    const uint64_t id = ref.id;
    Step(ref);
    Prune();
    return RoutineHandle{id};
}

void RoutineScheduler::Step(Record& record) {
    // Resume the innermost routine; when it ends, its caller continues in the same step.
    record.running = true;
    while (!record.finished && !record.stack.empty()) {
        Routine::Handle top = record.stack.back();
        top.resume();
        if (record.finished)
            break;  // stopped from inside
        auto& promise = top.promise();
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& e) {
                Log::Exception(e, record.owner.Get());
            } catch (...) {
                Log::Error("A routine threw a value that is not an exception", record.owner.Get());
            }
            record.finished = true;
            break;
        }
        if (top.done()) {
            top.destroy();
            record.stack.pop_back();
            continue;
        }
        detail::WaitRequest wait = std::move(promise.wait);
        promise.wait = std::monostate{};
        if (auto* child = std::get_if<detail::WaitForRoutine>(&wait)) {
            if (child->child)
                record.stack.push_back(Routine::Handle::from_address(child->child.address()));
            continue;
        }
        record.wait = std::move(wait);
        record.waitSerial = passSerial_;
        record.waitFrame = Time::FrameCount();
        if (auto* s = std::get_if<WaitSeconds>(&record.wait))
            record.deadline = Time::TimeSinceStart() + s->seconds;
        else if (auto* r = std::get_if<WaitRealSeconds>(&record.wait))
            record.deadline = Time::RealtimeSinceStartup() + r->seconds;
        break;
    }
    record.running = false;
    if (record.stack.empty())
        record.finished = true;
    if (record.finished)
        record.DestroyFrames();
}

bool RoutineScheduler::WaitOver(Record& record, Pass pass) {
    if (record.waitSerial == passSerial_)
        return false;  // began during this very pass
    return std::visit(
        [&](auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, EndOfFrame>) {
                return pass == Pass::EndOfFrame;
            } else if (pass == Pass::EndOfFrame) {
                return false;
            } else if constexpr (std::is_same_v<W, std::monostate> ||
                                 std::is_same_v<W, NextFrame>) {
                // The next frame's pass, also for a wait begun earlier in this frame's
                // Start, FixedUpdate or Update.
                return Time::FrameCount() > record.waitFrame;
            } else if constexpr (std::is_same_v<W, WaitSeconds>) {
                return Time::TimeSinceStart() >= record.deadline;
            } else if constexpr (std::is_same_v<W, WaitRealSeconds>) {
                return Time::RealtimeSinceStartup() >= record.deadline;
            } else if constexpr (std::is_same_v<W, WaitUntil>) {
                return !w.condition || w.condition();
            } else if constexpr (std::is_same_v<W, WaitWhile>) {
                return !w.condition || !w.condition();
            } else if constexpr (std::is_same_v<W, std::shared_ptr<WaitObject>>) {
                return !w || !w->KeepWaiting();
            } else if constexpr (std::is_same_v<W, std::shared_ptr<AsyncOperation>>) {
                return !w || w->IsDone();
            } else {
                return true;
            }
        },
        record.wait);
}

void RoutineScheduler::ResumeFramePass() {
    ResumePass(Pass::Frame);
}

void RoutineScheduler::ResumeEndOfFramePass() {
    ResumePass(Pass::EndOfFrame);
}

void RoutineScheduler::ResumePass(Pass pass) {
    ++passSerial_;
    inPass_ = true;
    // Routines started during this pass wait for the next one.
    const uint64_t lastId = nextId_;
    for (size_t i = 0; i < records_.size(); ++i) {
        Record& record = *records_[i];
        if (record.id >= lastId || record.finished || !record.owner)
            continue;
        // Like the per-frame callbacks, routines stop resuming once Destroy is called.
        if (Lifecycle::IsDestroyPending(*record.owner))
            continue;
        bool over = false;
        try {
            over = WaitOver(record, pass);  // a wait condition may throw
        } catch (const std::exception& e) {
            Log::Exception(e, record.owner.Get());
            Finish(record);
            continue;
        }
        if (over)
            Step(record);
    }
    inPass_ = false;
    Prune();
}

void RoutineScheduler::Finish(Record& record) {
    record.finished = true;
    // A routine that stops itself is still on the call stack: its frames go when it suspends.
    if (!record.running)
        record.DestroyFrames();
}

void RoutineScheduler::Stop(const Component& owner, RoutineHandle handle) {
    for (auto& record : records_)
        if (record->id == handle.id && record->owner.Get() == &owner)
            Finish(*record);
    Prune();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& record : records_)
        if (record->owner.Get() == &owner || !record->owner)
            Finish(*record);
    Prune();
}

void RoutineScheduler::Prune() {
    // Never during a pass or while a routine is on the call stack: records must stay put.
    if (inPass_)
        return;
    for (auto& record : records_)
        if (record->running)
            return;
    for (auto& record : records_)
        if (!record->owner)
            Finish(*record);
    std::erase_if(records_, [](const std::unique_ptr<Record>& r) { return r->finished; });
}

void RoutineScheduler::Clear() {
    for (auto& record : records_) {
        record->finished = true;
        record->DestroyFrames();
    }
    records_.clear();
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(records_.begin(), records_.end(),
                                             [](auto& r) { return !r->finished && r->owner; }));
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (auto& record : records_)
        if (record->id == handle.id)
            return !record->finished && record->owner;
    return false;
}

}  // namespace engine
