/*
 * Snaps a scrolled content rectangle to whole pages by writing its anchored x position. Start lays
 * out the pages and jumps to the starting one; from then on Update re-lays them when the page
 * count or width changes and moves the content towards targetPage_ while moving_ is set. A drag
 * clears moving_, and its end picks a page through GoToScreen, which sets it again. Update does
 * nothing until Start has found a content rectangle.
 */
#include "engine/ui/HorizontalScrollSnap.h"

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {
constexpr float kArrivalDistance = 0.25f;
}

ScrollRect* HorizontalScrollSnap::Scroll() const {
    return GetComponent<ScrollRect>();
}

RectTransform* HorizontalScrollSnap::ContentRect() const {
    ScrollRect* scroll = Scroll();
    return scroll ? scroll->Content() : nullptr;
}

float HorizontalScrollSnap::PageWidth() const {
    ScrollRect* scroll = Scroll();
    if (!scroll)
        return 0;
    // Without a separate viewport, the scroll object's own rectangle is the window.
    RectTransform* view =
        scroll->Viewport() ? scroll->Viewport() : GetGameObject().GetRectTransform();
    return view ? view->GetRect().width : 0.0f;
}

int HorizontalScrollSnap::PageCount() const {
    RectTransform* content = ContentRect();
    if (!content)
        return 0;
    int count = 0;
    // Inactive children and those without a RectTransform are no pages; DistributePages skips the
    // same ones, so count and indices agree.
    for (Transform* child : content->Children())
        if (child->GetGameObject().ActiveSelf() && child->GetGameObject().GetRectTransform())
            ++count;
    return count;
}

// Pages run to the right, so showing a later one moves the content left: page 2 at width 300 lies
// at x = -600.
float HorizontalScrollSnap::PositionOf(int page) const {
    return -static_cast<float>(page) * PageWidth();
}

int HorizontalScrollSnap::CurrentPage() const {
    RectTransform* content = ContentRect();
    const int count = PageCount();
    const float width = PageWidth();
    if (!content || count == 0 || width <= 0)
        return 0;
    // At width 300, x = -460 gives 1.53 and so page 2. Dragging past either end is clamped to the
    // first or last page.
    const int page = Mathf::RoundToInt(-content->AnchoredPosition().x / width);
    return Mathf::Clamp(page, 0, count - 1);
}

void HorizontalScrollSnap::DistributePages() {
    RectTransform* content = ContentRect();
    if (!content)
        return;
    const float width = PageWidth();
    ScrollRect* scroll = Scroll();
    RectTransform* view =
        scroll->Viewport() ? scroll->Viewport() : GetGameObject().GetRectTransform();
    const float height = view ? view->GetRect().height : 0.0f;
    const int count = PageCount();
    // Read before the anchors and pivot change and written back after, so a new layout keeps the
    // scroll position; y returns to 0.
    const float x = content->AnchoredPosition().x;
    content->SetAnchorMin(Vector2(0, 0));
    content->SetAnchorMax(Vector2(0, 1));
    content->SetPivot(Vector2(0, 0.5f));
    content->SetSizeDelta(Vector2(width * static_cast<float>(count), 0));
    content->SetAnchoredPosition(Vector2(x, 0));
    int index = 0;
    for (Transform* child : content->Children()) {
        RectTransform* page = child->GetGameObject().GetRectTransform();
        if (!child->GetGameObject().ActiveSelf() || !page)
            continue;
        page->SetAnchorMin(Vector2(0, 0.5f));
        page->SetAnchorMax(Vector2(0, 0.5f));
        page->SetPivot(Vector2(0.5f, 0.5f));
        page->SetSizeDelta(Vector2(width, height));
        page->SetAnchoredPosition(Vector2(width * (static_cast<float>(index) + 0.5f), 0));
        ++index;
    }
    // Update compares against these to notice when the layout is stale.
    laidOutPages_ = count;
    laidOutWidth_ = width;
}

void HorizontalScrollSnap::GoToScreen(int page) {
    const int count = PageCount();
    if (count == 0)
        return;
    targetPage_ = Mathf::Clamp(page, 0, count - 1);
    moving_ = true;
    // Leftover scroll velocity would otherwise pull against the glide.
    if (ScrollRect* scroll = Scroll())
        scroll->StopMovement();
}

void HorizontalScrollSnap::ReportCurrentPage() {
    const int page = CurrentPage();
    if (page == reportedPage_)
        return;
    reportedPage_ = page;
    onSelectionPageChanged.Invoke(page);
}

void HorizontalScrollSnap::Start() {
    RectTransform* content = ContentRect();
    if (!content)
        return;
    started_ = true;
    DistributePages();
    // The inner Max keeps the upper bound at 0 when there are no pages.
    targetPage_ = Mathf::Clamp(startingScreen_, 0, Mathf::Max(0, PageCount() - 1));
    content->SetAnchoredPosition(Vector2(PositionOf(targetPage_), content->AnchoredPosition().y));
    Scroll()->StopMovement();
    // Counts the starting page as already reported, so the first Update raises no change event for
    // it.
    reportedPage_ = targetPage_;
}

void HorizontalScrollSnap::Update() {
    RectTransform* content = ContentRect();
    if (!started_ || !content)
        return;
    if (PageCount() != laidOutPages_ || PageWidth() != laidOutWidth_) {
        DistributePages();
        targetPage_ = Mathf::Clamp(targetPage_, 0, Mathf::Max(0, PageCount() - 1));
        // A running glide needs no jump, because its target position is computed afresh below.
        if (!moving_)
            content->SetAnchoredPosition(
                Vector2(PositionOf(targetPage_), content->AnchoredPosition().y));
    }
    if (!moving_) {
        ReportCurrentPage();
        return;
    }
    const float target = PositionOf(targetPage_);
    const float x = content->AnchoredPosition().x;
    // At speed 7.5 and a 0.02 s frame, t is 0.15, so a distance of 100 shrinks to 85. A speed of
    // zero or less jumps at once.
    const float t =
        transitionSpeed_ > 0 ? Mathf::Clamp01(transitionSpeed_ * Time::UnscaledDeltaTime()) : 1.0f;
    float next = Mathf::Lerp(x, target, t);
    // Each step covers only a fraction of what is left, so the last quarter unit is closed in one
    // go to let the glide end.
    const bool arrived = Mathf::Abs(next - target) < kArrivalDistance;
    if (arrived)
        next = target;
    content->SetAnchoredPosition(Vector2(next, content->AnchoredPosition().y));
    Scroll()->StopMovement();
    ReportCurrentPage();
    if (arrived) {
        // Cleared before the event, so a handler that calls GoToScreen starts a new glide that
        // stays in force.
        moving_ = false;
        onSelectionChangeEnd.Invoke(targetPage_);
    }
}

void HorizontalScrollSnap::OnBeginDrag(PointerEventData&) {
    RectTransform* content = ContentRect();
    if (!content)
        return;
    // Taking hold of the content ends the glide without onSelectionChangeEnd; targetPage_ stays as
    // the base for a fast swipe.
    moving_ = false;
    dragStartX_ = content->AnchoredPosition().x;
    dragStartTime_ = Time::UnscaledTime();
}

void HorizontalScrollSnap::OnEndDrag(PointerEventData&) {
    RectTransform* content = ContentRect();
    if (!content)
        return;
    const float distance = content->AnchoredPosition().x - dragStartX_;
    const double elapsed = Time::UnscaledTime() - dragStartTime_;
    // A swipe to the left (negative distance) goes forward. It counts from targetPage_ and not
    // from the nearest page, so a swipe that already crossed the halfway point still advances by
    // one.
    if (Mathf::Abs(distance) > fastSwipeThreshold_ && elapsed < fastSwipeTime_)
        GoToScreen(distance < 0 ? targetPage_ + 1 : targetPage_ - 1);
    else
        GoToScreen(CurrentPage());
}

}  // namespace engine
