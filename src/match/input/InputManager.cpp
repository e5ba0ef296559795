/*
 * Keeps a reference to the manager that woke last and passes handler triples on to the drag
 * events. Instance gives null before the first Awake, so callers have to check it.
 */
#include "match/input/InputManager.h"

#include "engine/system/Log.h"

namespace match {

InputManager* InputManager::Instance() {
    if (InputManager* live = instance_.Get())
        return live;
    engine::Log::Info("Can not find InputManager instance");
    return nullptr;
}

void InputManager::DetachEvent(DragEvent::Handler onStart, DragEvent::Handler onDragging,
                               DragEvent::Handler onEnd) {
    // Despite the method's name this subscribes; UnDetachEvent takes the same three handlers to
    // undo it.
    OnDragStart().Add(std::move(onStart));
    OnDragging().Add(std::move(onDragging));
    OnDragEnd().Add(std::move(onEnd));
}

void InputManager::UnDetachEvent(const DragEvent::Handler& onStart,
                                 const DragEvent::Handler& onDragging,
                                 const DragEvent::Handler& onEnd) {
    OnDragStart().Remove(onStart);
    OnDragging().Remove(onDragging);
    OnDragEnd().Remove(onEnd);
}

void InputManager::Awake() {
    instance_ = this;
}

}  // namespace match
