#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;

// Turns pointer samples into UI events. The input system (or a test) reports each pointer
// with ProcessPointer(pointerId, phase, screenPosition); nothing else is needed.
//
// Each sample raycasts (UiRaycast) for the topmost raycast target under the pointer;
// objects below it get nothing. An event goes to the nearest object, from that target up
// through its ancestors, with an enabled component implementing the event's handler; every
// such component of that object is called.
//   - Enter / exit: the nearest object handling either is the hovered one; when it changes
//     the old one gets exit and the new one enter. Touches (ids >= 0) enter at the press and
//     exit at the release; the mouse (negative ids) hovers on Move without a press.
//   - Down: the nearest down handler takes the press (when there is none, the nearest click
//     handler does). The nearest click handler is remembered for the click, the nearest drag
//     handler for the drags (it gets OnInitializePotentialDrag now). Pressing clears the
//     selection unless the nearest select handler under the pointer is the selected object;
//     an interactable Selectable then selects itself.
//   - Move while pressed: once the pointer is `PixelDragThreshold` pixels from the press
//     (or at once when the drag handler cleared useDragThreshold), begin drag goes to the
//     drag object. When that is not the pressed object, the pressed object gets its pointer
//     up at that moment and no click. Drag follows each move.
//   - Up: a last movement counts as a drag first; then pointer up to the pressed object,
//     wherever the pointer is; then the click, when the press is still eligible and the
//     nearest click handler under the pointer is the one remembered at the press; then,
//     when dragging, drop to the nearest drop handler under the pointer and end drag to the
//     drag object.
//   - Cancel: as Up, without click and drop. A Down for a pointer still down cancels its
//     earlier press first.
// Handlers may destroy anything; the event system holds only handles.
class EventSystem {
public:
    static constexpr int MousePointerId = -1;
    static constexpr int DefaultDragThreshold = 10;

    // The event system of the running engine.
    static EventSystem& Current();

    void ProcessPointer(int pointerId, PointerPhase phase, const Vector2& screenPosition);
    // A mouse wheel (or trackpad) scroll at a position; goes to the nearest scroll handler.
    void ProcessScroll(int pointerId, const Vector2& screenPosition, const Vector2& scrollDelta);
    // Typed text and editing keys for the selected object (an input field).
    void ProcessTextInput(std::string_view utf8);
    void ProcessEditKey(EditKey key);
    // Whether a key press belongs to the selected object alone: Escape cancels the edit of the
    // selected input field while it is being edited and must not also be the back key. A front end
    // keeps such a press (its release too) from the game's keys.
    bool ConsumesKey(KeyCode key) const;

    // Whether the pointer's last sample was over a UI raycast target.
    bool IsPointerOverGameObject(int pointerId = MousePointerId) const;
    // Whether a UI raycast target lies under the point now.
    bool IsPointerOverUI(const Vector2& screenPosition) const;
    // The state of a pointer seen before and not released (touches) yet, or nullptr.
    const PointerEventData* PointerData(int pointerId) const;

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object (OnDeselect) and selects the new one (OnSelect).
    void SetSelectedGameObject(GameObject* object);

    int PixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        Ref<GameObject> lastPress;  // for counting quick repeated clicks
    };

    PointerState& StateOf(int pointerId, const Vector2& position);
    void UpdateHover(PointerState& state, GameObject* target);
    void Press(PointerState& state);
    void Drag(PointerState& state);
    void Release(PointerState& state, bool cancelled);

    std::map<int, PointerState> pointers_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    int dragThreshold_ = DefaultDragThreshold;
};

}  // namespace engine
