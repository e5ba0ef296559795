#pragma once

#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/scene/SceneEvent.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;
class ScrollRect;

// Pages through the children of a horizontal ScrollRect's content, one viewport wide each
// ("screens"). It lays the pages side by side (page i centred at (i + 0.5) x page width
// from the content's left edge, the content as wide as all pages); after a drag it glides
// to the nearest page, or to the next or previous one after a fast swipe (more than
// `fastSwipeThreshold` units in under `fastSwipeTime` seconds). onSelectionPageChanged
// reports the page nearest the view whenever it changes; onSelectionChangeEnd reports the
// page once the view has settled on it. Needs a ScrollRect on the same object.
class HorizontalScrollSnap : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    SceneEvent<int> onSelectionPageChanged;
    SceneEvent<int> onSelectionChangeEnd;

    int StartingScreen() const { return startingScreen_; }
    void SetStartingScreen(int screen) { startingScreen_ = screen; }
    float TransitionSpeed() const { return transitionSpeed_; }
    void SetTransitionSpeed(float speed) { transitionSpeed_ = speed; }
    float FastSwipeThreshold() const { return fastSwipeThreshold_; }
    void SetFastSwipeThreshold(float units) { fastSwipeThreshold_ = units; }

    int PageCount() const;
    // The page nearest the view now.
    int CurrentPage() const;
    // Glides to the page (clamped to the pages there are).
    void GoToScreen(int page);
    void NextScreen() { GoToScreen(targetPage_ + 1); }
    void PreviousScreen() { GoToScreen(targetPage_ - 1); }
    bool IsMoving() const { return moving_; }
    // Lays the pages out again (after pages were added or removed, or the viewport resized).
    void DistributePages();

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    static constexpr auto DeclaredFields() {
        using H = HorizontalScrollSnap;
        return std::make_tuple(Field("startingScreen", &H::startingScreen_),
                               Field("transitionSpeed", &H::transitionSpeed_),
                               Field("fastSwipeThreshold", &H::fastSwipeThreshold_),
                               Field("fastSwipeTime", &H::fastSwipeTime_),
                               Field("onSelectionPageChanged", &H::onSelectionPageChanged),
                               Field("onSelectionChangeEnd", &H::onSelectionChangeEnd));
    }

    void Start() override;
    void Update() override;

private:
    ScrollRect* Scroll() const;
    RectTransform* ContentRect() const;
    float PageWidth() const;
    float PositionOf(int page) const;
    void ReportCurrentPage();

    int startingScreen_ = 0;
    float transitionSpeed_ = 7.5f;
    float fastSwipeThreshold_ = 100.0f;
    float fastSwipeTime_ = 0.3f;

    bool started_ = false;
    bool moving_ = false;
    int targetPage_ = 0;
    int reportedPage_ = -1;
    int laidOutPages_ = -1;
    float laidOutWidth_ = -1;
    float dragStartX_ = 0;
    double dragStartTime_ = 0;
};

}  // namespace engine
