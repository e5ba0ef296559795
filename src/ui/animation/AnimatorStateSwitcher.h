/*
 * Declares a timer component: Start draws the first interval, and Update counts towards it and
 * draws the next one after each firing.
 */
#pragma once

#include <string>
#include <tuple>

#include "core/TypeName.h"
#include "engine/animation/Animator.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/RequiredReference.h"

namespace ui {

// Fires `stateTrigger` on `animator` at random intervals between `during.x` and `during.y`
// seconds of scaled time (idle fidgets). Registered as "AnimatorStateSwitcher".
class AnimatorStateSwitcher : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    // A range, not a position: (2, 5) waits between 2 and 5 seconds.
    engine::Vector2 during;
    std::string stateTrigger;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("animator", &AnimatorStateSwitcher::animator),
                               engine::Field("during", &AnimatorStateSwitcher::during),
                               engine::Field("stateTrigger", &AnimatorStateSwitcher::stateTrigger));
    }

    void Start() override;
    void Update() override;

    // The whole length of the current wait, not the time left.
    float CurrentDuring() const { return currentDuring_; }

private:
    // Stays 0 until Start draws a value; an Update before that would fire at once.
    float currentDuring_ = 0;
    // Stands still while `animator` is missing, because Update returns before adding to it.
    float timer_ = 0;
    MissingReferenceOnce missing_;
};

}  // namespace ui

CORE_TYPE_NAME(ui::AnimatorStateSwitcher, "AnimatorStateSwitcher");
