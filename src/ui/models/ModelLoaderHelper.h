#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "ui/RequiredReference.h"
#include "ui/models/AsyncController.h"

namespace ui {

// Shows one model template under its own object, by name (a resource path), and swaps it
// when the name changes: at once, or through the AsyncController's queue when `asyncMode`
// is set and the object is active. Optionally swaps the shown model's materials by name.
// After every swap it raises ModelChangeEvent with the new model.
class ModelLoaderHelper : public engine::Component {
public:
    bool asyncMode = false;
    bool enableMaterial = false;
    // The swappable materials, looked up by their names.
    std::vector<engine::Ref<engine::Material>> materials;
    // Written directly by the model binder, which then calls RefreshModel.
    std::string modelName;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("asyncMode", &ModelLoaderHelper::asyncMode),
                               engine::Field("enableMaterial", &ModelLoaderHelper::enableMaterial),
                               engine::Field("materials", &ModelLoaderHelper::materials),
                               engine::Field("modelName", &ModelLoaderHelper::modelName));
    }

    const std::string& ModelName() const { return modelName; }
    // Stores the name (also when unchanged) and refreshes the model.
    void SetModelName(std::string name);
    const std::string& MaterialName() const { return materialName; }
    // A different name is stored and applied to the shown model.
    void SetMaterialName(std::string name);

    // Shows the model named by modelName (queued when asynchronous and active), or removes
    // the shown one when the name is empty.
    void RefreshModel();
    // Loads the template now and shows a new copy, even of the model already shown.
    void ChangeModel(const std::string& name);
    // Queues the load and swaps when it is done; the model already shown stays as it is.
    engine::Routine ChangeModelAsync(std::string name);
    // Replaces the shown model by a new copy of the template. A missing template removes
    // the shown model, logs an error and raises no event.
    void DoChangeModel(const std::string& name, const engine::GameObject* templateObject);
    void RefreshModelMaterial();

    template <class T>
    std::shared_ptr<AsyncController::ResourceLoadOperation> LoadAssetAsync(
        const std::string& path) {
        auto operation = std::make_shared<AsyncController::ResourceLoadOperation>(
            path, engine::AssetKindOf<T>());
        AsyncController::Instance().Add(operation);
        return operation;
    }

    engine::GameObject* ShownModel() const { return model.Get(); }
    const std::string& LoadedModelName() const { return loadedModelName; }

    // Builds the material lookup; two materials of one name throw, leaving the lookup empty.
    void Awake() override;
    void OnEnable() override;

private:
    void RemoveModel();

    std::map<std::string, engine::Ref<engine::Material>, std::less<>> materialDic;
    engine::Ref<engine::GameObject> model;
    std::optional<std::vector<engine::Ref<engine::Renderer>>> modelRenders;
    std::string loadedModelName;
    std::vector<engine::Ref<engine::Material>> defaultMats;
    std::string materialName;
    MissingReferences missing_;
};

}  // namespace ui
