#pragma once

#include <tuple>

#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Subscription.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiValueEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };
ENGINE_ENUM(ScrollMovementType, Unrestricted, Elastic, Clamped)

// A scroll view: dragging moves `content` inside `viewport` (its own rectangle when unset)
// along the enabled axes. Clamped keeps the content covering the viewport (a content
// smaller than the viewport sits by its pivot); Elastic lets it be pulled past the edges
// with growing resistance and springs back after release (`elasticity` seconds); with
// `inertia` it keeps gliding after release, slowing by `decelerationRate` per second.
// Bounds are measured in the viewport's space; the content should be its child.
//
// normalizedPosition is (0, 0) at the bottom-left of the content and (1, 1) at the
// top-right. onValueChanged fires in LateUpdate after any movement of the content (from
// dragging, gliding or code), at most once a frame. Scrollbars follow the position and
// move it when dragged.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    UiValueEvent<Vector2> onValueChanged;

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* Viewport() const { return viewport_.Get(); }
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    ScrollMovementType Movement() const { return movementType_; }
    void SetMovement(ScrollMovementType type) { movementType_ = type; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }
    Scrollbar* HorizontalScrollbar() const { return horizontalScrollbar_.Get(); }
    void SetHorizontalScrollbar(Scrollbar* bar);
    Scrollbar* VerticalScrollbar() const { return verticalScrollbar_.Get(); }
    void SetVerticalScrollbar(Scrollbar* bar);

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(const Vector2& position);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    const Vector2& Velocity() const { return velocity_; }
    void SetVelocity(const Vector2& v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2::Zero(); }
    bool IsDragging() const { return dragging_; }

    // The viewport's rectangle and the content's bounds in the viewport's space.
    Rect ViewBounds();
    Rect ContentBounds();

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    static constexpr auto DeclaredFields() {
        using S = ScrollRect;
        return std::make_tuple(
            Field("content", &S::content_), Field("viewport", &S::viewport_),
            Field("horizontal", &S::horizontal_), Field("vertical", &S::vertical_),
            Field("movementType", &S::movementType_), Field("elasticity", &S::elasticity_),
            Field("inertia", &S::inertia_), Field("decelerationRate", &S::decelerationRate_),
            Field("scrollSensitivity", &S::scrollSensitivity_),
            Field("horizontalScrollbar", &S::horizontalScrollbar_),
            Field("verticalScrollbar", &S::verticalScrollbar_),
            Field("onValueChanged", &S::onValueChanged));
    }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* ViewRect() const;
    void UpdateBounds();
    // How far the content must move (after moving it by `delta`) to respect the bounds.
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    void UpdateScrollbars(const Vector2& offset);
    void ListenToScrollbars();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    ScrollMovementType movementType_ = ScrollMovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;
    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;

    Rect viewBounds_;
    Rect contentBounds_;
    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    int dragPointerId_ = 0;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    bool hasPrevious_ = false;
    Vector2 previousPosition_;
    Rect previousViewBounds_;
    Rect previousContentBounds_;
    Subscription horizontalBarListener_;
    Subscription verticalBarListener_;
};

}  // namespace engine
