/*
 * Enters the components of the UI models, their binders and the render components in the
 * ComponentRegistry under fixed strings, then gives the animation system access to the values that
 * clips drive. All of it runs inside the initialiser of one function-local static, so calling the
 * function again costs a check and registers nothing twice.
 */
#include "ui/models/ModelComponents.h"

#include "engine/animation/AnimatedProperty.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/binders/ModelLoaderHelperBinder.h"
#include "ui/binders/UI3DModelItemBinder.h"
#include "ui/models/AsyncController.h"
#include "ui/models/ModelLoaderHelper.h"
#include "ui/models/UI3DController.h"
#include "ui/models/UI3DModelFloat.h"
#include "ui/models/UI3DModelItem.h"
#include "ui/render/BendController.h"
#include "ui/render/PrefabLightmapData.h"
#include "ui/render/RenderController.h"
#include "ui/render/RendererSortingOrder.h"
#include "ui/render/ScreenGrayEffect.h"

namespace ui {

void RegisterModelComponents() {
    // The language runs this initialiser on the first call and makes concurrent callers wait for
    // it. The stored bool carries no information; it exists so that the lambda has something to
    // initialise.
    static const bool registered = [] {
        using engine::ComponentRegistry;
        ComponentRegistry::Register<AsyncController>("AsyncController");
        // The string and the member pointer are separate: renaming the C++ method leaves the
        // registered name as it was.
        ComponentRegistry::Register<ModelLoaderHelper>("ModelLoaderHelper")
            .Method("RefreshModel", &ModelLoaderHelper::RefreshModel);
        ComponentRegistry::Register<UI3DController>("UI3DController");
        ComponentRegistry::Register<UI3DModelItem>("UI3DModelItem");
        ComponentRegistry::Register<UI3DModelFloat>("UI3DModelFloat");
        ComponentRegistry::Register<ModelLoaderHelperBinder>("ModelLoaderHelperBinder");
        ComponentRegistry::Register<UI3DModelItemBinder>("UI3DModelItemBinder");

        ComponentRegistry::Register<BendController>("BendController");
        ComponentRegistry::Register<RenderController>("RenderController")
            .Method("SetEnable", &RenderController::SetEnable);
        ComponentRegistry::Register<DebugRenderController>("DebugRenderController");
        ComponentRegistry::Register<ScreenGrayEffect>("ScreenGrayEffect")
            .Method("ChangeToGray", &ScreenGrayEffect::ChangeToGray)
            .Method("ResumeColor", &ScreenGrayEffect::ResumeColor);
        ComponentRegistry::Register<RendererSortingOrder>("RendererSortingOrder");
        ComponentRegistry::Register<PrefabLightmapData>("PrefabLightmapData");

        // The bend animator animates the bend values; clips may fade the grey.
        using engine::AnimatedProperties;
        // The setter writes the plain field and uploads nothing. BendController::UpdateShader
        // later compares the field with the value it last saw and sends the difference to the
        // shaders, which is also where a negative bendBias is raised to zero.
        AnimatedProperties::RegisterVector2<BendController>(
            "BendController", "bendSize", [](BendController& b) { return b.bendSize; },
            [](BendController& b, const engine::Vector2& v) { b.bendSize = v; });
        AnimatedProperties::RegisterVector2<BendController>(
            "BendController", "bendBias", [](BendController& b) { return b.bendBias; },
            [](BendController& b, const engine::Vector2& v) { b.bendBias = v; });
        AnimatedProperties::RegisterFloatFields<ScreenGrayEffect>("ScreenGrayEffect");
        return true;
    }();
    (void)registered;
}

}  // namespace ui
