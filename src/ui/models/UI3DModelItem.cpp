/*
 * Ties a UI image, a render texture and a controller together. Awake makes the texture and queues
 * the item; from then on the controller does the loading and rendering, guided by prefabName and
 * isDirty, until OnDestroy undoes both sides.
 */
#include "ui/models/UI3DModelItem.h"

#include "engine/runtime/Lifecycle.h"
#include "engine/system/Log.h"
#include "ui/models/UI3DController.h"

namespace ui {

void UI3DModelItem::Awake() {
    // Without a target there is no texture and no registration, and OnDestroy finds controller_
    // empty.
    if (!missing_.Check(static_cast<bool>(target), *this, "target"))
        return;
    sourceTexture = std::make_unique<engine::RenderTexture>(TextureSize, TextureSize, 0,
                                                            GetGameObject().Name());
    target->SetTexture(sourceTexture.get());
    isDirty = true;
    UI3DController* controller = UI3DController::Instance();
    // Kept so that OnDestroy unregisters from this very controller instead of searching for one
    // during teardown.
    controller_ = engine::Ref<UI3DController>(controller);
    if (!controller) {
        engine::Log::Error("UI3DModelItem " + GetGameObject().Name() +
                               " has no UI3DController to register with and shows no model",
                           this);
        return;
    }
    controller->RegisterItem(*this);
}

void UI3DModelItem::SetPrefabName(std::string name) {
    if (name == prefabName)
        return;
    prefabName = std::move(name);
    isDirty = true;
}

void UI3DModelItem::OnDestroy() {
    // The model lives under the controller's parent, not under the item: it goes too.
    if (engine::GameObject* model = targetItem.Get())
        engine::Lifecycle::Destroy(*model);
    targetItem.Reset();
    if (UI3DController* controller = controller_.Get())
        controller->UnregisterItem(*this);
}

}  // namespace ui
