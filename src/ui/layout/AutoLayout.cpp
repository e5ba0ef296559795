/*
 * Forces a layout rebuild twice through one coroutine, which Start launches only when the object
 * has a RectTransform.
 */
#include "ui/layout/AutoLayout.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/system/Log.h"
#include "engine/ui/LayoutRebuilder.h"

namespace ui {

void AutoLayout::Start() {
    if (!GetGameObject().GetRectTransform()) {
        engine::Log::Error("AutoLayout needs a UI object: " + GetGameObject().Name(), this);
        return;
    }
    StartRoutine(RebuildTwice());
}

engine::Routine AutoLayout::RebuildTwice() {
    Rebuild();
    co_await engine::EndOfFrame{};
    Rebuild();
}

// Fetches the rectangle anew on each pass, so the second does nothing if it is gone by then.
void AutoLayout::Rebuild() {
    if (engine::RectTransform* rect = GetGameObject().GetRectTransform())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

}  // namespace ui
