#pragma once

#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace engine {

// A handle image (the corner handle of a sticker): while it is dragged, `controlTarget` (its
// own rectangle by default) scales with the pointer's distance from `referTarget` and turns
// with the pointer's angle around it, both measured against where the handle stood at its
// first frame. The scale stays within `scaleRange`. It needs an enclosing canvas seen
// through a camera; without one, or without `referTarget`, it logs one error and ignores
// pointers. Registered as "ScaleRoateImage".
class ScaleRoateImage : public Image,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IDragHandler {
public:
    Ref<RectTransform> referTarget;
    Ref<RectTransform> controlTarget;
    Vector2 scaleRange{1, 1};

    bool IsDragging() const { return isDraging_; }
    float InitDistance() const { return initDistance_; }
    float InitAngle() const { return initAngle_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::tuple_cat(
            Image::DeclaredFields(),
            std::make_tuple(Field("referTarget", &ScaleRoateImage::referTarget),
                            Field("controlTarget", &ScaleRoateImage::controlTarget),
                            Field("scaleRange", &ScaleRoateImage::scaleRange)));
    }

private:
    // The angle from the x axis to the point, clockwise, 0..360 degrees.
    static float ClockwiseAngle(const Vector2& point);
    // The screen point in referTarget's local space, read as the canvas reads screen points.
    bool ReferLocal(const Vector2& screenPoint, Vector2& local) const;
    void ReportOnce(const std::string& message);

    Vector3 initScale_{1, 1, 1};
    Ref<RectTransform> canvasRectTransform_;
    float initDistance_ = 0;
    float initAngle_ = 0;
    Vector3 initRotate_;
    bool isDraging_ = false;
    Ref<Component> curCamera_;
    bool ready_ = false;
    bool reported_ = false;
};

}  // namespace engine
