/*
 * Pairs children with markers by index and chains their moves into one sequence, which is returned
 * to the caller with the callback attached to its end.
 */
#include "ui/animation/MoveAnim.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/object/Transform.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweens.h"
#include "ui/RequiredReference.h"

namespace ui {

engine::Sequence MoveAnim::play(std::function<void()> callback) {
    engine::GameObject* marks = Required(markGroup, *this, "markGroup");
    if (!marks)
        return {};
    engine::Transform& own = GetGameObject().GetTransform();
    const engine::Transform& markers = marks->GetTransform();
    if (own.ChildCount() < markers.ChildCount())
        engine::Log::Error(
            core::Format("MoveAnim {0}: {1} children for {2} markers", GetGameObject().Name(),
                         own.ChildCount(), markers.ChildCount()),
            this);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // The smaller count keeps both GetChild calls in range: 3 children and 5 markers give 3 moves,
    // 0.9 seconds in all. Children beyond the last marker stay where they are.
    const int count = std::min(own.ChildCount(), markers.ChildCount());
    for (int i = 0; i < count; ++i)
        sequence.Append(engine::Tweens::LocalMove(
            *own.GetChild(i), markers.GetChild(i)->LocalPosition(), MoveSeconds));
    sequence.SetTarget(this);
    // An empty std::function throws when called, so it is not attached.
    if (callback)
        sequence.OnComplete(std::move(callback));
    return sequence;
}

}  // namespace ui
