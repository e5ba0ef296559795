/*
 * Counts time up to a random interval, fires the trigger, then draws the next interval and counts
 * from zero again.
 */
#include "ui/animation/AnimatorStateSwitcher.h"

#include "engine/system/Random.h"
#include "engine/time/Time.h"

namespace ui {

void AnimatorStateSwitcher::Start() {
    currentDuring_ = engine::Random::Range(during.x, during.y);
}

void AnimatorStateSwitcher::Update() {
    engine::Animator* target = missing_.Required(animator, *this, "animator");
    if (!target)
        return;
    // Tested before this frame's time is added, so an interval that runs out now fires on the next
    // update.
    if (timer_ >= currentDuring_) {
        target->SetTrigger(stateTrigger);
        currentDuring_ = engine::Random::Range(during.x, during.y);
        timer_ = 0;
    }
    timer_ += engine::Time::DeltaTime();
}

}  // namespace ui
