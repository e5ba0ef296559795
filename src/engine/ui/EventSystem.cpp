/*
 * Routes pointer, scroll and key input to handler components: FindHandler picks the receiving
 * object by walking up the hierarchy and Execute calls its handlers. Each pointer keeps its state
 * in pointers_ between samples, so a press, its drags and its release share one PointerEventData.
 * A sample first refreshes position and raycast, and its phase then decides which of the hover,
 * press, drag and release steps run, and in what order. Text and edit keys skip the raycast and go
 * to the selected object.
 */
#include "engine/ui/EventSystem.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/system/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Compared strictly against the time between two presses: a gap of exactly 0.3 s starts a new
// click series.
constexpr double kMultiClickSeconds = 0.3;

// A disabled component does not count, so an object whose only handler is disabled is passed over
// and the search goes on to its parent.
template <class... H>
bool HandlesAny(const GameObject& object) {
    for (auto& c : object.Components())
        if (((ComponentCast<H>(c.get()) != nullptr) || ...) && c->IsActiveAndEnabled())
            return true;
    return false;
}

// The nearest object, from `start` up through its ancestors, that handles one of H.
template <class... H>
GameObject* FindHandler(GameObject* start) {
    // The start is null when the raycast hit nothing; the null result can be handed straight to
    // Execute, which ignores it.
    if (!start)
        return nullptr;
    for (Transform* t = &start->GetTransform(); t; t = t->Parent())
        if (HandlesAny<H...>(t->GetGameObject()))
            return &t->GetGameObject();
    return nullptr;
}

// Calls every enabled handler H of the object, each guarded.
template <class H, class Call>
void Execute(GameObject* object, Call call) {
    if (!object)
        return;
    // The receivers are collected before the first call, because a handler may add or remove
    // components and so upset a loop running over Components().
    std::vector<Ref<Component>> targets;
    for (auto& c : object->Components())
        if (ComponentCast<H>(c.get()))
            targets.emplace_back(c.get());
    for (auto& target : targets) {
        // Checked again just before each call: an earlier handler in this loop may have destroyed
        // or disabled this one.
        if (!target || !target->IsActiveAndEnabled())
            continue;
        H* handler = dynamic_cast<H*>(target.Get());
        Lifecycle::Guard(*target, [&] { call(*handler); });
    }
}

}  // namespace

EventSystem& EventSystem::Current() {
    return UiSystem::Get().Events();
}

// Fetches or creates the pointer's state and moves it to the new position. The delta is taken
// before the position is overwritten: from (100, 50) to (104, 50) it is (4, 0), and a pointer seen
// for the first time gets zero. The returned reference stays valid when other pointers are added,
// since std::map does not move its nodes.
EventSystem::PointerState& EventSystem::StateOf(int pointerId, const Vector2& position) {
    auto [it, inserted] = pointers_.try_emplace(pointerId);
    PointerEventData& data = it->second.data;
    if (inserted) {
        data.pointerId = pointerId;
        data.delta = Vector2::Zero();
    } else {
        data.delta = position - data.position;
    }
    data.position = position;
    // Only ProcessScroll sets a scroll delta, after this call, so an old one does not leak into
    // later samples.
    data.scrollDelta = Vector2::Zero();
    return it->second;
}

void EventSystem::ProcessPointer(int pointerId, PointerPhase phase, const Vector2& screenPosition) {
    PointerState& state = StateOf(pointerId, screenPosition);
    PointerEventData& data = state.data;
    data.pointerCurrentRaycast = UiRaycast::Raycast(screenPosition);
    GameObject* target = data.pointerCurrentRaycast.gameObject.Get();
    const bool touch = pointerId >= 0;

    switch (phase) {
        case PointerPhase::Down:
            // A Down without an Up before it: the old press ends as cancelled, so its handlers get
            // pointer up and end drag but no click or drop.
            if (state.pressed)
                Release(state, true);
            // A touch's state outlives its release, so the delta would otherwise span the jump
            // from where the finger last lifted.
            data.delta = Vector2::Zero();
            // Hover goes first, so an object gets its enter before its pointer down.
            UpdateHover(state, target);
            Press(state);
            break;
        case PointerPhase::Move:
            if (state.pressed || !touch)
                UpdateHover(state, target);
            if (state.pressed)
                Drag(state);
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (state.pressed) {
                // The release may lie at a position no Move reported. This can still start a drag
                // and take away the click, so it must come before Release.
                if (phase == PointerPhase::Up)
                    Drag(state);
                Release(state, phase == PointerPhase::Cancel);
            }
            if (touch) {
                // A lifted finger hovers over nothing. Its entry stays in pointers_, so the last
                // raycast is cleared too.
                UpdateHover(state, nullptr);
                data.pointerCurrentRaycast = RaycastResult();
            } else {
                // Read from the handle again instead of using `target`, which the release handlers
                // may have destroyed.
                UpdateHover(state, data.pointerCurrentRaycast.gameObject.Get());
            }
            break;
    }
}

void EventSystem::UpdateHover(PointerState& state, GameObject* target) {
    PointerEventData& data = state.data;
    // Either interface is enough, so an object that only handles exit still becomes the hovered
    // one.
    GameObject* hovered = FindHandler<IPointerEnterHandler, IPointerExitHandler>(target);
    GameObject* old = data.pointerEnter.Get();
    // Moving between two children of the same handling object, such as a button's label and icon,
    // sends no events.
    if (hovered == old)
        return;
    // The exit goes out while pointerEnter still names the old object; the new one is stored
    // afterwards.
    Execute<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    data.pointerEnter = hovered;
    data.enterEventCamera = data.pointerCurrentRaycast.eventCamera;
    Execute<IPointerEnterHandler>(data.pointerEnter.Get(),
                                  [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::Press(PointerState& state) {
    PointerEventData& data = state.data;
    GameObject* target = data.pointerCurrentRaycast.gameObject.Get();
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.pressEventCamera = data.pointerCurrentRaycast.eventCamera;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.used = false;
    data.rawPointerPress = target;
    state.pressed = true;

    // Must come before the down handlers: one that selects its own object would otherwise lose
    // that selection here.
    if (selected_ && FindHandler<ISelectHandler>(target) != selected_.Get())
        SetSelectedGameObject(nullptr);

    GameObject* down = FindHandler<IPointerDownHandler>(target);
    GameObject* click = FindHandler<IPointerClickHandler>(target);
    GameObject* pressed = down ? down : click;
    const double now = Time::RealtimeSinceStartup();
    // clickTime still holds the previous press here. Presses on one object at 1.0, 1.2 and 1.6 s
    // count 1, 2 and 1, as the last gap is 0.4 s. A press on nothing always counts 1.
    if (pressed && pressed == state.lastPress.Get() && now - data.clickTime < kMultiClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    state.lastPress = pressed;
    data.pointerClick = click;
    // Fixed for the whole press, so drags keep going to this object even after the pointer leaves
    // it.
    data.pointerDrag = FindHandler<IDragHandler>(target);

    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.Get(),
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Drag(PointerState& state) {
    PointerEventData& data = state.data;
    if (!data.IsPointerMoving() || !data.pointerDrag)
        return;
    if (!data.dragging) {
        // Squared lengths avoid a square root. With a threshold of 10, an offset of (6, 7) gives
        // 85 < 100 and waits, while (6, 8) gives 100 and starts the drag.
        const float threshold = static_cast<float>(dragThreshold_);
        if (data.useDragThreshold &&
            (data.position - data.pressPosition).SqrMagnitude() < threshold * threshold)
            return;
        Execute<IBeginDragHandler>(data.pointerDrag.Get(),
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        data.dragging = true;
        // When the pressed object is also the drag object the press stays eligible, and a release
        // over it still clicks after the drag.
        if (data.pointerPress.Get() != data.pointerDrag.Get()) {
            // Another object took the drag: the press ends here, without a click.
            Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
        }
    }
    // The sample that begins the drag also falls through to here, so OnBeginDrag is followed at
    // once by a first OnDrag.
    Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerState& state, bool cancelled) {
    PointerEventData& data = state.data;
    GameObject* target = data.pointerCurrentRaycast.gameObject.Get();
    // Cleared before any handler runs, so a handler that feeds in another sample for this pointer
    // finds the press already over.
    state.pressed = false;
    Execute<IPointerUpHandler>(data.pointerPress.Get(),
                               [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (!cancelled) {
        // Handlers are compared, not raycast targets: pressing one child of a button and releasing
        // over another still clicks the button.
        GameObject* click = FindHandler<IPointerClickHandler>(target);
        if (data.eligibleForClick && click && click == data.pointerClick.Get())
            Execute<IPointerClickHandler>(click,
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        // Drop comes before end drag and before the resets below, so drop handlers can still read
        // pointerDrag.
        if (data.dragging)
            Execute<IDropHandler>(FindHandler<IDropHandler>(target),
                                  [&](IDropHandler& h) { h.OnDrop(data); });
    }
    if (data.dragging)
        Execute<IEndDragHandler>(data.pointerDrag.Get(),
                                 [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // clickCount, clickTime and lastPress are kept, because the next press needs them to recognise
    // a repeated click.
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerClick.Reset();
    data.pointerDrag.Reset();
}

void EventSystem::ProcessScroll(int pointerId, const Vector2& screenPosition,
                                const Vector2& scrollDelta) {
    PointerState& state = StateOf(pointerId, screenPosition);
    state.data.scrollDelta = scrollDelta;
    // The result is stored, so IsPointerOverGameObject answers for this position too, but hover is
    // left unchanged.
    state.data.pointerCurrentRaycast = UiRaycast::Raycast(screenPosition);
    GameObject* target = state.data.pointerCurrentRaycast.gameObject.Get();
    Execute<IScrollHandler>(FindHandler<IScrollHandler>(target),
                            [&](IScrollHandler& h) { h.OnScroll(state.data); });
}

void EventSystem::ProcessTextInput(std::string_view utf8) {
    // Only the selected object itself is tried; unlike pointer events, text does not climb to its
    // ancestors.
    Execute<ITextInputHandler>(selected_.Get(), [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::ProcessEditKey(EditKey key) {
    Execute<ITextInputHandler>(selected_.Get(), [&](ITextInputHandler& h) { h.OnEditKey(key); });
}

bool EventSystem::ConsumesKey(KeyCode key) const {
    const GameObject* selected = selected_.Get();
    if (key != KeyCode::Escape || !selected)
        return false;
    for (auto& c : selected->Components())
        if (auto* handler = dynamic_cast<const ITextInputHandler*>(c.get()))
            if (c->IsActiveAndEnabled() && handler->IsEditingText())
                return true;
    return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data.pointerCurrentRaycast.IsValid();
}

bool EventSystem::IsPointerOverUI(const Vector2& screenPosition) const {
    return UiRaycast::Raycast(screenPosition).IsValid();
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // Stops a handler from changing the selection halfway through a change. The test precedes the
    // equality check, so even asking for the current object is refused with a warning.
    if (selecting_) {
        Log::Warning("EventSystem: a selection was asked for while selecting; ignored");
        return;
    }
    if (selected_.Get() == object)
        return;
    selecting_ = true;
    GameObject* old = selected_.Get();
    // During OnDeselect the old object is still the current selection; during OnSelect the new one
    // already is.
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    selected_ = object;
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

}  // namespace engine
