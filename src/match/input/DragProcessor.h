#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "match/input/DragEvent.h"

namespace match {

// Reads touches as one drag: it starts when a touch begins, follows the first touch every
// frame while any touch remains and ends on the first frame without one. A touch that begins
// alone over the UI starts nothing (unless IsIgnorePointOver). The events and flags are
// shared by every processor of one engine: they go with Engine::Reset, so a fresh engine
// starts with no handlers and both flags off.
class DragProcessor : public engine::Component {
public:
    static engine::Vector3& DragStartPos();
    static bool& IsIgnorePointOver();
    static bool& IsStopEvent();

    static DragEvent& OnDragStart();
    static DragEvent& OnDragEnd();
    static DragEvent& OnDragging();
    // Drops the three event lists and zeroes DragStartPos.
    static void ClearAll();

    engine::Vector3 last_pos;
    bool is_dragging = false;

    void Update() override;

protected:
    // Starts a drag at the first touch's position (zero without a touch).
    void StartDrag();
};

}  // namespace match
