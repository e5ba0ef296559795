/*
 * Each builder call works out a start time and hands the step to the SequenceCore, which checks it
 * and logs refusals. On an empty handle the calls do nothing, and chaining still works.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace engine {

detail::SequenceCore* Sequence::Core() const {
    // The cast is unchecked: a Sequence must be built on a SequenceCore.
    return static_cast<detail::SequenceCore*>(core_.get());
}

Sequence& Sequence::Append(const Tween& tween) {
    // End is read before the insertion extends it: steps of 1 and 0.5 seconds start at 0 and 1.
    if (auto* core = Core())
        core->Insert(core->End(), tween.core_);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* core = Core())
        core->Insert(core->LastStart(), tween.core_);
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (auto* core = Core())
        core->Insert(seconds, tween.core_);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Only the end moves, so a following Join still lines up with the step before the pause.
    if (auto* core = Core(); core && seconds > 0 && !core->started)
        core->Extend(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* core = Core())
        core->Insert(core->End(), std::make_shared<detail::CallbackCore>(std::move(callback)));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (auto* core = Core())
        core->Insert(seconds, std::make_shared<detail::CallbackCore>(std::move(callback)));
    return *this;
}

}  // namespace engine
