/*
 * Wraps an event so that adding, counting and raising first purge handlers whose owners are gone,
 * which keeps calls from reaching destroyed objects.
 */
#include "match/input/DragEvent.h"

namespace match {

void DragEvent::Add(Handler handler) {
    DropDead();
    event_.Add(std::move(handler));
}

std::size_t DragEvent::Count() {
    DropDead();
    return event_.Count();
}

void DragEvent::Raise(const engine::Vector3& position) {
    if (Count() > 0)
        event_.Raise(position);
}

void DragEvent::DropDead() {
    for (const Handler& handler : event_.Handlers())
        if (!handler.Alive())
            event_.Remove(handler);
}

}  // namespace match
