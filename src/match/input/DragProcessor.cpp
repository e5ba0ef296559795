/*
 * Turns polled touches into start, move and end events, one step per Update. The is_dragging flag
 * and last_pos belong to each processor, while the start position, flags and handler lists sit in
 * one engine-wide state. A frame either starts, continues or ends a drag, so the first move event
 * comes a frame after the start at the earliest.
 */
#include "match/input/DragProcessor.h"

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/EventSystem.h"
#include "match/input/InputHelper.h"

namespace match {

namespace {

// What every processor of the engine shares.
struct DragState {
    engine::Vector3 dragStartPos;
    bool ignorePointOver = false;
    bool stopEvent = false;
    DragEvent onDragStart;
    DragEvent onDragEnd;
    DragEvent onDragging;
};

DragState& Shared() {
    return engine::Engine::Get().Local<DragState>();
}

engine::Vector3 TouchPosition() {
    const engine::Vector2 position = InputHelper::TouchPos();
    return {position.x, position.y, 0};
}

}  // namespace

engine::Vector3& DragProcessor::DragStartPos() {
    return Shared().dragStartPos;
}

bool& DragProcessor::IsIgnorePointOver() {
    return Shared().ignorePointOver;
}

bool& DragProcessor::IsStopEvent() {
    return Shared().stopEvent;
}

DragEvent& DragProcessor::OnDragStart() {
    return Shared().onDragStart;
}

DragEvent& DragProcessor::OnDragEnd() {
    return Shared().onDragEnd;
}

DragEvent& DragProcessor::OnDragging() {
    return Shared().onDragging;
}

void DragProcessor::ClearAll() {
    OnDragStart().Clear();
    OnDragEnd().Clear();
    OnDragging().Clear();
    DragStartPos() = engine::Vector3::Zero();
}

void DragProcessor::Update() {
    if (engine::Input::TouchCount() == 1 && !IsIgnorePointOver()) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        // Only the frame in which the touch begins is tested, so a drag already under way may pass
        // over the UI.
        if (touch.phase == engine::TouchPhase::Began &&
            engine::EventSystem::Current().IsPointerOverGameObject(touch.fingerId))
            return;
    }
    // Stopping freezes a drag rather than ending it: is_dragging stays set, and the end event
    // waits until the flag is cleared.
    if (IsStopEvent())
        return;
    if (!is_dragging) {
        if (InputHelper::IsPressed())
            StartDrag();
    } else if (!InputHelper::IsPress()) {
        // Raised before the reset below, so end handlers can still read DragStartPos.
        OnDragEnd().Raise(last_pos);
        is_dragging = false;
        DragStartPos() = engine::Vector3::Zero();
    } else {
        const engine::Vector3 position = TouchPosition();
        OnDragging().Raise(position);
        last_pos = position;
    }
}

void DragProcessor::StartDrag() {
    is_dragging = true;
    DragStartPos() = TouchPosition();
    OnDragStart().Raise(DragStartPos());
}

}  // namespace match
