#pragma once

#include "engine/input/PointerEvent.h"

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;

// The topmost UI graphic under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;  // the graphic's object; empty when nothing was hit
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;          // the canvas that sorts the graphic
    Ref<Component> eventCamera;  // the camera the canvas is seen through; empty for overlays
    Vector2 screenPosition;
    Vector3 worldPosition;
    int sortingLayer = 0;
    int sortingOrder = 0;
    int depth = 0;  // draw order within the canvas; higher draws on top

    bool IsValid() const { return static_cast<bool>(gameObject); }
};

// One pointer's state, handed to every handler. Handlers may read everything and may set
// `useDragThreshold` (in OnInitializePotentialDrag) or call Use().
struct PointerEventData {
    int pointerId = 0;  // touches count from 0; the mouse is EventSystem::MousePointerId
    Vector2 position;   // screen pixels, origin bottom-left
    Vector2 delta;      // since the previous sample of this pointer
    Vector2 pressPosition;
    Vector2 scrollDelta;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    Ref<GameObject> pointerEnter;     // the hovered object that took the enter
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // the raycast target at the press
    Ref<GameObject> pointerClick;     // the object that takes the click of this press
    Ref<GameObject> pointerDrag;      // the object that takes the drags of this press
    Ref<Component> pressEventCamera;  // camera of the pressed canvas; empty for overlays
    Ref<Component> enterEventCamera;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;  // real time of the last click

    bool used = false;
    void Use() { used = true; }

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
};

}  // namespace engine
