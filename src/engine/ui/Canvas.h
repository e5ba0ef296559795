#pragma once

#include <tuple>

#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/render/IDrawSource.h"

namespace engine {

class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
ENGINE_ENUM(CanvasRenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

// The root of a UI tree, or a nested canvas that sorts its subtree on its own.
//
// A root canvas in one of the two screen-space modes drives its RectTransform to cover the
// screen: size = screen size / scale factor, centred, scaled by the scale factor, so its
// world x, y are screen pixels (origin bottom-left). "Screen Space - Camera" canvases are
// placed the same way and keep their camera for sorting and for the press camera of pointer
// events; a world-space canvas keeps its own transform and is seen through `worldCamera`.
//
// Sorting, from back to front: camera and world-space canvases by their camera's depth, then
// overlay canvases (a camera or world-space canvas without a camera counts as an overlay);
// within each, by sorting layer, then sorting order, then the order the canvases were enabled. A
// nested canvas sorts with its root canvas unless it overrides sorting. Disabling a canvas hides
// everything below it.
//
// `worldCamera` names any component of the camera's object; see CanvasCameras for how its
// depth and projection are found.
//
// A root canvas takes part in the frame's draw order as a draw source: its graphics, back to
// front, each as the screen rectangle its vertices cover, sorted among the renderers of its
// camera (or in the overlay pass) by the canvas's sorting layer and order. Nested canvases
// draw as part of their root.
class Canvas : public Component, public IDrawSource {
public:
    Camera* DrawCamera() const override;
    int DrawSortingLayerId() const override { return sortingLayer_; }
    int DrawSortingOrder() const override { return sortingOrder_; }
    void CollectDraws(const DrawContext& context, std::vector<DrawItem>& out) const override;

    CanvasRenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Sorting layers are numbered; a higher layer draws on top of a lower one.
    int SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    Component* WorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Component* camera) { worldCamera_ = camera; }
    // Used when no enabled CanvasScaler sits on the same object.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);

    // The outermost canvas above (or at) this one.
    Canvas* RootCanvas();
    bool IsRootCanvas() const;
    RectTransform* GetRectTransform() const;

    // The render mode of the root canvas (nested canvases follow their root).
    CanvasRenderMode EffectiveRenderMode();
    // The camera pointer events on this canvas are seen through: the root's worldCamera, or
    // nullptr for overlays (and for camera canvases without a camera).
    Component* EventCamera();
    // The sorting values this canvas's graphics use (the root's, unless overriding).
    int EffectiveSortingOrder();
    int EffectiveSortingLayer();

    // Makes the screen-space root rectangle cover the current screen. Run by the UI update.
    void UpdateRootRect();

    // Brings every canvas up to date now: root rectangles, layout, graphic geometry (the UI
    // update does this after LateUpdate each frame).
    static void ForceUpdateCanvases();

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("renderMode", &Canvas::renderMode_),
                               Field("sortingOrder", &Canvas::sortingOrder_),
                               Field("sortingLayer", &Canvas::sortingLayer_),
                               Field("overrideSorting", &Canvas::overrideSorting_),
                               Field("worldCamera", &Canvas::worldCamera_),
                               Field("scaleFactor", &Canvas::scaleFactor_));
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    int sortingLayer_ = 0;
    bool overrideSorting_ = false;
    Ref<Component> worldCamera_;
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
