#pragma once

#include <functional>
#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tween/Sequence.h"

namespace ui {

// A component that plays an animation and then calls back.
class AAnimPlay : public engine::Component {
public:
    virtual engine::Sequence play(std::function<void()> callback) = 0;
};

// Moves its children one after another, 0.3 seconds each, onto the local positions of the
// children of `markGroup` (child i onto marker i). With fewer children than markers the
// moves stop at the last child it has, with an error. Registered as "MoveAnim".
class MoveAnim : public AAnimPlay {
public:
    static constexpr float MoveSeconds = 0.3f;

    engine::Ref<engine::GameObject> markGroup;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("markGroup", &MoveAnim::markGroup));
    }

    // The sequence of moves (owned by this component); `callback`, when given, runs once they
    // are done. Without `markGroup` nothing moves and nothing is called.
    engine::Sequence play(std::function<void()> callback) override;
};

}  // namespace ui

CORE_TYPE_NAME(ui::MoveAnim, "MoveAnim");
