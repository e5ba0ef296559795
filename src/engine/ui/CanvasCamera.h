#pragma once

#include <functional>
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Component;
class GameObject;

// A line through the world that a screen point stands for.
struct CanvasRay {
    Vector3 origin;
    Vector3 direction;
};

// What the UI needs of a camera that renders a canvas ("Screen Space - Camera" or "World
// Space"). The camera component implements it; the UI finds it on the game object that a
// canvas's `worldCamera` names. The defaults describe a camera that shows world x, y as
// screen pixels (what the headless backend draws), so only the depth is required.
class ICanvasCamera {
public:
    virtual ~ICanvasCamera() = default;

    // Cameras with a higher depth draw later, on top; their canvases take pointers first.
    virtual float CanvasCameraDepth() const = 0;
    // The ray from the camera through a screen point (pixels, origin bottom-left).
    virtual CanvasRay ScreenPointToCanvasRay(const Vector2& screenPoint) const;
    // Where a world point shows on the screen.
    virtual Vector2 WorldToCanvasScreenPoint(const Vector3& worldPoint) const;
};

// Resolving the camera a canvas or a pointer event refers to. `camera` may be any component
// of the camera's game object (a scene file reference gives its transform); nullptr stands
// for no camera (an overlay canvas), which maps screen pixels to world x, y one to one.
class CanvasCameras {
public:
    // The ICanvasCamera on the camera's game object, or nullptr.
    static const ICanvasCamera* Find(const Component* camera);
    // The camera's depth: from ICanvasCamera when its object has one, else from the depth
    // hook, else 0.
    static float DepthOf(const Component* camera);
    // For a camera type that does not implement ICanvasCamera: a function giving the depth
    // of a camera object, or nothing when the object holds no camera. Pass {} to remove it.
    static void SetDepthHook(std::function<std::optional<float>(const GameObject&)> hook);

    static CanvasRay ScreenPointToRay(const Component* camera, const Vector2& screenPoint);
    static Vector2 WorldToScreenPoint(const Component* camera, const Vector3& worldPoint);
};

}  // namespace engine
