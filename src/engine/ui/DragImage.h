#pragma once

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/fields/Fields.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Signal.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace engine {

class RectTransform;

// An image the user drags with one finger and scales with a two-finger pinch. It moves
// and scales `dragTarget` (its own rectangle by default); with `dragRangeTarget` the drag
// follows only while the pointer is inside that rectangle, and fingers outside it are not
// taken for a pinch; with `isStick` it is drawn above its siblings while pressed. The
// scale stays within `scaleRange` (smallest, largest). Drag listeners hear the start and
// end of a drag (a button binder on the same object tells a drag from a click this way).
// Without an enclosing canvas it logs one error and its handlers do nothing. Registered as
// "DragImage".
class DragImage : public Image,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
public:
    // Writes the touch lookups of a pinch to the log.
    static inline bool enableDebug = false;

    Ref<RectTransform> dragTarget;
    Ref<RectTransform> dragRangeTarget;
    bool isStick = false;
    Vector2 scaleRange{1, 1};
    float curAlphaHitTestMinimumThreshold = 0.1f;

    Signal<DragImage&> dragBeginAction;
    Signal<DragImage&> dragEndAction;
    // Raised with the image's rectangle when the last finger but one is lifted.
    Signal<RectTransform&> OnDrnamentDragEnd;

    float CurScaleValue() const { return curScaleValue_; }
    void SetCurScaleValue(float value) { curScaleValue_ = value; }
    bool IsDragging() const { return isDraging_; }

    // The pinch baseline from the target's scale now.
    void Reset();
    // The pinch baseline from the first two mapped fingers now.
    void ResetTouch();
    // The last touch with that finger id (a default touch when there is none).
    Touch GetTouchFromFingerID(const std::vector<Touch>& touches, int fingerID) const;
    // The first touch inside the range rectangle that is not mapped yet; 0 when none.
    int GetCurrentFingerID(const Component* camera) const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void Start() override;
    void Update() override;

    static constexpr auto DeclaredFields() {
        return std::tuple_cat(Image::DeclaredFields(),
                              std::make_tuple(Field("dragTarget", &DragImage::dragTarget),
                                              Field("dragRangeTarget", &DragImage::dragRangeTarget),
                                              Field("isStick", &DragImage::isStick),
                                              Field("scaleRange", &DragImage::scaleRange),
                                              Field("curAlphaHitTestMinimumThreshold",
                                                    &DragImage::curAlphaHitTestMinimumThreshold)));
    }

private:
    RectTransform* Target() const;
    bool PointerWorld(const PointerEventData& eventData, Vector3& world) const;
    bool InRange(const Vector2& screenPoint, const Component* camera) const;
    bool IsMapped(int fingerId) const;
    // The distance between the touches of the first two mapped fingers.
    float TwoFingerDistance() const;

    Vector3 initScale_{1, 1, 1};
    Vector3 pointerOffset_;
    Ref<RectTransform> canvasRectTransform_;
    int initIndex_ = 0;
    bool isDraging_ = false;
    bool isCanTouchScale_ = false;
    bool isResetTouch_ = false;
    float twoFingerInitDis_ = 0;
    // Pointer id -> finger id, in press order.
    std::vector<std::pair<int, int>> touchAndEventMap_;
    float curScaleValue_ = 1;
};

}  // namespace engine
