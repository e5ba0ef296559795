/*
 * Shared support for the UI tests: a fixture that starts the engine with a fixed screen size,
 * builders for canvases and rectangles, and helpers that feed pointer events to the event system.
 * The probe components record the events that reach them as text in a journal owned by the test,
 * so a test can compare the order of events as a list. Fixtures deriving from UiFixture must call
 * its SetUp before they build any objects.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/object/RectTransform.h"
#include "engine/system/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"

namespace engine::testing {

// A fresh engine with the UI registered and a 1000 x 1000 screen, so that canvas units are
// screen pixels and the canvas centre is (500, 500).
class UiFixture : public EngineFixture {
protected:
    // The base set-up runs first, and TearDown undoes things in the opposite order: the screen is
    // reset before the base fixture is torn down.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterUiComponents();
        Screen::SetResolution(1000, 1000);
    }
    void TearDown() override {
        Screen::ResetForTests();
        EngineFixture::TearDown();
    }

    GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& go = GameObject::CreateUI(name);
        go.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        return go;
    }

    // A child rectangle anchored at its parent's centre: `centre` is relative to that centre.
    static GameObject& MakeRect(const std::string& name, GameObject& parent, Vector2 centre,
                                Vector2 size) {
        GameObject& go = GameObject::CreateUI(name);
        // Parented before the size and position are set, since both are expressed relative to the
        // parent's rectangle.
        go.GetTransform().SetParent(&parent.GetTransform(), false);
        RectTransform* rect = go.GetRectTransform();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre);
        return go;
    }

    static Image& MakeImage(const std::string& name, GameObject& parent, Vector2 centre,
                            Vector2 size) {
        return MakeRect(name, parent, centre, size).AddComponent<Image>();
    }

    // Goes straight to the current event system, so handlers run inside this call and a test can
    // check their effects without stepping a frame.
    static void Pointer(int id, PointerPhase phase, Vector2 at) {
        EventSystem::Current().ProcessPointer(id, phase, at);
    }
    // Press, move through `path`, release at the last point.
    static void Gesture(int id, Vector2 from, const std::vector<Vector2>& path) {
        // No frame runs between these events, so a gesture takes no engine time. Tests that need a
        // slow drag send the events one by one with frames in between.
        Pointer(id, PointerPhase::Down, from);
        for (const Vector2& p : path)
            Pointer(id, PointerPhase::Move, p);
        // With an empty path the pointer is released where it was pressed, which is how Tap makes
        // a click.
        Pointer(id, PointerPhase::Up, path.empty() ? from : path.back());
    }
    static void Tap(Vector2 at, int id = 0) { Gesture(id, at, {}); }
};

// Writes "<object>:<event>" for every pointer event it receives.
class PointerProbe : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    // The journal is borrowed and must outlive the probe. Without one the probe still handles
    // events but writes nothing.
    explicit PointerProbe(std::vector<std::string>* journal = nullptr) : journal_(journal) {}
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(PointerEventData& e) override {
        Note("Down");
        // Read on Down only, so it keeps the camera of the latest press. It is a raw pointer that
        // does not keep the component alive.
        lastPressCamera = e.pressEventCamera.Get();
    }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }

    Component* lastPressCamera = nullptr;

protected:
    void Note(const char* what) {
        if (journal_)
            journal_->push_back(GetGameObject().Name() + ":" + what);
    }
    std::vector<std::string>* journal_;
};

// A probe that also takes drags.
class DragProbe : public PointerProbe,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
public:
    using PointerProbe::PointerProbe;
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
};

// A camera stand-in for canvases rendered by a camera.
class FakeCamera : public Component, public ICanvasCamera {
public:
    // In the initialiser the outer name is the member and the inner one the parameter.
    explicit FakeCamera(float depth = 0) : depth(depth) {}
    float CanvasCameraDepth() const override { return depth; }
    // Public and read on each CanvasCameraDepth call, so a test can change the depth after the
    // component was added.
    float depth;
};

}  // namespace engine::testing
