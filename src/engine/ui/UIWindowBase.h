#pragma once

#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/scene/SceneEvent.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

// A window the user drags around: dragging anywhere on it (or on a child that does not
// take drags itself) moves `dragTarget` (its own rectangle by default) with the pointer,
// kept inside the root canvas when keepInCanvas. onDragStart fires when a drag begins.
class UIWindowBase : public Component,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    SceneEvent<> onDragStart;
    SceneEvent<> onDragEnd;

    RectTransform* DragTarget() const;
    void SetDragTarget(RectTransform* target) { dragTarget_ = target; }
    bool KeepInCanvas() const { return keepInCanvas_; }
    void SetKeepInCanvas(bool value) { keepInCanvas_ = value; }
    bool IsDragging() const { return dragging_; }
    // Back to where the window was when it started.
    void ResetCoordinatePosition();

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("dragTarget", &UIWindowBase::dragTarget_),
                               Field("keepInCanvas", &UIWindowBase::keepInCanvas_),
                               Field("onDragStart", &UIWindowBase::onDragStart),
                               Field("onDragEnd", &UIWindowBase::onDragEnd));
    }

    void Start() override;

private:
    RectTransform* CanvasRect() const;
    bool PointerWorld(const PointerEventData& eventData, Vector3& world) const;

    Ref<RectTransform> dragTarget_;
    bool keepInCanvas_ = true;
    bool dragging_ = false;
    int dragPointerId_ = 0;
    Vector3 lastPointerWorld_;
    Vector3 originalPosition_;
    bool hasOriginal_ = false;
};

}  // namespace engine
