/*
 * Turns a model name into a shown copy of a template. The setters and OnEnable lead to
 * RefreshModel, which picks the direct or the queued load; both end in DoChangeModel, which
 * removes the old copy, places the new one, records its renderers with their own materials,
 * applies the chosen material and announces the model. The recorded lists are what later material
 * changes work on, so they are rebuilt with each new copy.
 */
#include "ui/models/ModelLoaderHelper.h"

#include <stdexcept>

#include "core/EventManager.h"
#include "core/Format.h"
#include "core/GameEvents.h"
#include "engine/assets/Assets.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/system/Log.h"
#include "ui/models/ModelPlacement.h"

namespace ui {

void ModelLoaderHelper::Awake() {
    // Filled apart from the member and moved over at the end, so a duplicate name that throws
    // midway leaves no half-built lookup behind. Empty slots are reported by index and skipped.
    std::map<std::string, engine::Ref<engine::Material>, std::less<>> lookup;
    for (size_t i = 0; i < materials.size(); ++i) {
        engine::Material* material = materials[i].Get();
        if (!missing_.Check(material != nullptr, *this,
                            core::Format("materials[{0}]", static_cast<int>(i))))
            continue;
        if (!lookup.emplace(material->Name(), materials[i]).second)
            throw std::invalid_argument(core::Format(
                "An item with the same key has already been added. Key: {0}", material->Name()));
    }
    materialDic = std::move(lookup);
}

void ModelLoaderHelper::OnEnable() {
    // A name set while the object was inactive shows now.
    RefreshModel();
}

void ModelLoaderHelper::SetModelName(std::string name) {
    modelName = std::move(name);
    RefreshModel();
}

void ModelLoaderHelper::SetMaterialName(std::string name) {
    // The name is kept even with no model shown; DoChangeModel applies it to the next one.
    if (name == materialName)
        return;
    materialName = std::move(name);
    RefreshModelMaterial();
}

void ModelLoaderHelper::RefreshModel() {
    if (modelName.empty()) {
        RemoveModel();
        return;
    }
    if (asyncMode && GetGameObject().ActiveInHierarchy())
        StartRoutine(ChangeModelAsync(modelName));
    else
        ChangeModel(modelName);
}

void ModelLoaderHelper::ChangeModel(const std::string& name) {
    if (name.empty()) {
        engine::Log::Warning("model name is null", this);
        return;
    }
    DoChangeModel(name, engine::Assets::LoadTemplate(name));
}

// The name is taken by value because the routine goes on after its caller has returned, when
// modelName may already hold something else.
engine::Routine ModelLoaderHelper::ChangeModelAsync(std::string name) {
    if (name.empty()) {
        engine::Log::Warning("model name is null", this);
        co_return;
    }
    // RemoveModel clears loadedModelName, so this match holds just for a copy that is still shown.
    if (model && loadedModelName == name)
        co_return;
    const auto operation = LoadAssetAsync<engine::GameObject>(name);
    co_await std::shared_ptr<engine::WaitObject>(operation);
    // Each load swaps when it completes, so the one that completes last decides.
    DoChangeModel(name, operation->GetAsset<engine::GameObject>());
}

void ModelLoaderHelper::DoChangeModel(const std::string& name,
                                      const engine::GameObject* templateObject) {
    RemoveModel();
    if (!templateObject) {
        engine::Log::Error(core::Format("Failed to load model \"{0}\"", name), this);
        return;
    }
    engine::GameObject& instance = InstantiateAtOrigin(*templateObject, GetTransform());
    loadedModelName = name;
    model = engine::Ref<engine::GameObject>(&instance);

    // The two lists run in parallel: defaultMats[i] is the material modelRenders[i] came with.
    // They must be filled before RefreshModelMaterial, or a swapped material would be recorded as
    // the default.
    modelRenders.emplace();
    defaultMats.clear();
    for (engine::Renderer* renderer : instance.GetComponentsInChildren<engine::Renderer>()) {
        modelRenders->emplace_back(renderer);
        defaultMats.emplace_back(renderer->GetMaterial());
    }
    RefreshModelMaterial();

    // Raised last, so listeners find the model placed and its material already applied.
    core::ModelChangeEvent event;
    event.obj = model;
    if (auto bus = core::EventManager::Instance())
        bus.TriggerEvent(event);
}

void ModelLoaderHelper::RefreshModelMaterial() {
    // An empty materialName ends here, leaving the renderers with the materials they have.
    if (!enableMaterial || !model || materialName.empty() || !modelRenders)
        return;
    const auto found = materialDic.find(materialName);
    for (size_t i = 0; i < modelRenders->size(); ++i) {
        engine::Renderer* renderer = (*modelRenders)[i].Get();
        if (!renderer)
            continue;
        // A name without a material gives every renderer its own material back.
        renderer->SetMaterial(found != materialDic.end() ? found->second.Get()
                                                         : defaultMats[i].Get());
    }
}

void ModelLoaderHelper::RemoveModel() {
    modelRenders.reset();
    if (engine::GameObject* shown = model.Get())
        engine::Lifecycle::Destroy(*shown);
    model.Reset();
    loadedModelName.clear();
}

}  // namespace ui
