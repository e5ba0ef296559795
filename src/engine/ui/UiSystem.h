#pragma once

#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Subscription.h"

namespace engine {

class Canvas;
class EventSystem;

// The UI's state for the running engine: the enabled canvases, the event system and the
// per-frame canvas update (after LateUpdate: root rectangles, layout, graphic geometry).
// It is an engine local: made on first use and made again after an engine reset. Each frame,
// before Update, it hands the input's pointer events of the frame to the event system.
class UiSystem {
public:
    static UiSystem& Get();
    // The state of the running engine when it exists already, else nullptr.
    static UiSystem* Find();

    UiSystem();
    ~UiSystem();

    EventSystem& Events() { return *events_; }

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Enabled canvases in the order they were enabled.
    std::vector<Canvas*> Canvases();

    // Layout controllers count themselves so the layout pass is skipped when there are none.
    void AddLayoutController() { ++layoutControllers_; }
    void RemoveLayoutController() {
        if (layoutControllers_ > 0)
            --layoutControllers_;
    }

    void UpdateRootRects();
    void UpdateCanvases();

private:
    void FeedInput();

    std::unique_ptr<EventSystem> events_;
    std::vector<Ref<Canvas>> canvases_;
    int layoutControllers_ = 0;
    Subscription frameHook_;
    Subscription inputHook_;
};

}  // namespace engine
