#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/fields/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/object/Component.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws: a colour, a material and a rectangle's geometry. Its geometry
// is rebuilt when marked dirty or when its rectangle changed, either by the UI update after
// LateUpdate or when Mesh() is read; IMeshModifier components on the same object see every
// rebuild. A graphic that is a raycast target takes pointer events (see EventSystem.h).
class Graphic : public Component {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color);
    // The material by name; the handle, when set, is what a front end draws with.
    const std::string& MaterialName() const { return material_; }
    void SetMaterialName(std::string name) { material_ = std::move(name); }
    Object* MaterialHandle() const { return materialHandle_.Get(); }
    void SetMaterialHandle(Object* material) { materialHandle_ = material; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    RectTransform* GetRectTransform() const;
    // The nearest canvas at or above this object, or nullptr.
    Canvas* GetCanvas() const;

    // Widget transitions tint and fade a graphic without touching its colour (instantly:
    // the headless backend has no fades).
    void CrossFadeColor(const Color& target) { transitionColor_ = target; }
    void CrossFadeAlpha(float alpha) { transitionAlpha_ = alpha; }
    const Color& TransitionColor() const { return transitionColor_; }
    float TransitionAlpha() const { return transitionAlpha_; }
    // What the graphic is drawn with: colour x transition x alpha of the canvas groups above.
    Color DrawColor() const;

    // Geometry, in the object's local space.
    void SetVerticesDirty() { dirty_ = true; }
    bool NeedsRebuild() const;
    void Rebuild();
    // Rebuilt first when needed.
    const std::vector<UIVertex>& Mesh();

    // Resizes the rectangle to the graphic's natural size, where it has one.
    virtual void SetNativeSize() {}

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("color", &Graphic::color_),
                               Field("material", &Graphic::material_),
                               Field("raycastTarget", &Graphic::raycastTarget_));
    }

    void OnEnable() override { SetVerticesDirty(); }

protected:
    // Fills in the geometry; the default is the whole rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vertices);
    // After the modifiers ran on a rebuild, with the final geometry.
    virtual void OnMeshRebuilt(const std::vector<UIVertex>& /*vertices*/) {}
    // The rectangle in local space (empty without a RectTransform).
    Rect LocalRect() const;

    Color color_ = Color::White();

private:
    std::string material_;
    Ref<Object> materialHandle_;
    bool raycastTarget_ = true;
    Color transitionColor_ = Color::White();
    float transitionAlpha_ = 1.0f;

    bool dirty_ = true;
    Rect builtRect_;
    std::vector<UIVertex> vertices_;
};

}  // namespace engine
