#pragma once

#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Value.h"
#include "engine/fields/Fields.h"
#include "engine/object/Ref.h"
#include "ui/models/ModelLoaderHelper.h"

namespace ui {

// Drives the ModelLoaderHelper of its object: the bound "ModelPath" becomes its model name
// ("{0}/{1}" under `assetRootPath` when that is set) and refreshes the model; the bound
// "ModelMaterialName" becomes its material name.
class ModelLoaderHelperBinder : public binding::Binder {
public:
    DECLARE_PROPERTIES(ModelLoaderHelperBinder) {
        CORE_PROPERTY(ModelPath);
        CORE_PROPERTY(ModelMaterialName);
    }

public:
    std::string path;
    std::string materialPath;
    std::string assetRootPath;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("path", &ModelLoaderHelperBinder::path),
            engine::Field("materialPath", &ModelLoaderHelperBinder::materialPath),
            engine::Field("assetRootPath", &ModelLoaderHelperBinder::assetRootPath));
    }

    // The values last bound.
    const core::Value& ModelPath() const { return modelPath_; }
    void SetModelPath(core::Value value);
    const core::Value& ModelMaterialName() const { return materialName_; }
    void SetModelMaterialName(core::Value value);

    void Start() override;

private:
    engine::Ref<ModelLoaderHelper> target;
    core::Value modelPath_;
    core::Value materialName_;
};

}  // namespace ui

CORE_TYPE_NAME(ui::ModelLoaderHelperBinder, "Vorrel.DataBinding.ModelLoaderHelperBinder");
