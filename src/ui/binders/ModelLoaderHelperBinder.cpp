/*
 * Passes two bound values on to the model loader of the same object, one as the model name
 * followed by a refresh, the other as the material name. Both setters store the value before they
 * check the target, so the getters report it even when there is no loader.
 */
#include "ui/binders/ModelLoaderHelperBinder.h"

#include "core/Format.h"

namespace ui {

namespace {
// A bound value as text; none gives the empty text.
std::string TextOf(const core::Value& value) {
    return value.IsNull() ? std::string() : value.ToString();
}
}  // namespace

void ModelLoaderHelperBinder::Start() {
    target = engine::Ref<ModelLoaderHelper>(
        RequireComponent<ModelLoaderHelper>("Require ModelLoaderHelper Component"));
    if (!target)
        return;
    MakeBinding(path, this, "ModelPath");
    if (!materialPath.empty())
        MakeBinding(materialPath, this, "ModelMaterialName");
    AddBindingsToContext();
}

void ModelLoaderHelperBinder::SetModelPath(core::Value value) {
    modelPath_ = std::move(value);
    if (!target)
        return;
    // With root "a" and value "b" the name is "a/b"; a null value gives "a/", or the empty name
    // when no root is set.
    target->modelName = assetRootPath.empty()
                            ? TextOf(modelPath_)
                            : core::Format("{0}/{1}", assetRootPath, TextOf(modelPath_));
    target->RefreshModel();
}

void ModelLoaderHelperBinder::SetModelMaterialName(core::Value value) {
    materialName_ = std::move(value);
    if (target)
        target->SetMaterialName(TextOf(materialName_));
}

}  // namespace ui
