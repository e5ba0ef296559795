#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "ui/RequiredReference.h"

namespace ui {

class UI3DController;

// A model shown in a raw UI image: the item owns a 100 x 100 render texture (no depth
// buffer) that `target` shows, and the UI3DController loads its model and renders it there.
// The model is loaded once, for the first name the item has when the controller reaches
// it; a later name only asks for a new render. Destroying the item takes its model and
// texture with it.
class UI3DModelItem : public engine::Component {
public:
    static constexpr int TextureSize = 100;

    engine::Ref<engine::RawImage> target;
    // Written directly by the 3D model binder (with isDirty), as the setters do.
    std::string prefabName;
    bool isDirty = false;
    // The loaded model instance, under the controller's item parent.
    engine::Ref<engine::GameObject> targetItem;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("target", &UI3DModelItem::target),
                               engine::Field("prefabName", &UI3DModelItem::prefabName));
    }

    const std::string& PrefabName() const { return prefabName; }
    // A different name also marks the texture for a new render.
    void SetPrefabName(std::string name);
    bool IsDirty() const { return isDirty; }
    void SetIsDirty(bool dirty) { isDirty = dirty; }

    engine::RenderTexture* SourceTexture() const { return sourceTexture.get(); }

    // Makes the texture, shows it in `target` and registers with the controller.
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<engine::RenderTexture> sourceTexture;
    engine::Ref<UI3DController> controller_;  // the one it registered with
    MissingReferences missing_;
};

}  // namespace ui
