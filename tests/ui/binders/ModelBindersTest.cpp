/*
 * Checks the binders that carry view model values into ModelLoaderHelper and UI3DModelItem. A data
 * context on the screen root has a PreviewModel as its source, and each tested component shares a
 * child object with its binder. Binding happens in the binder's first frame: a value set earlier
 * is picked up then, and a later change reaches the component without another frame. The last test
 * leaves the component out and expects an error and no bindings.
 */
#include <memory>
#include <string>

#include "binding/BindableObject.h"
#include "binding/DataContext.h"
#include "core/reflection/Reflection.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/ui/RawImage.h"
#include "ui/binders/ModelLoaderHelperBinder.h"
#include "ui/binders/UI3DModelItemBinder.h"
#include "ui/models/ModelLoaderHelper.h"
#include "ui/models/ModelTestSupport.h"
#include "ui/models/UI3DModelItem.h"

namespace {

using engine::GameObject;
using engine::LogType;

// What a shop screen binds to its model views.
class PreviewModel : public binding::BindableObject {
public:
    // The names listed here are the ones the binders use as paths and NotifyPropertyChanged takes
    // as text, so renaming a property means changing those strings too.
    DECLARE_PROPERTIES(PreviewModel, binding::BindableObject) {
        CORE_PROPERTY(ModelName);
        CORE_PROPERTY(SkinName);
        CORE_PROPERTY(Dirty);
    }
    BINDABLE_PROPERTY(std::string, ModelName);
    BINDABLE_PROPERTY(std::string, SkinName);
    BINDABLE_PROPERTY(bool, Dirty);
};

class ModelBindersTest : public modeltest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        root_ = &GameObject::Create("Screen");
        root_->AddComponent<binding::DataContext>().SetSource(model_);
    }

    // An object under the screen root carrying T, set up by `prepare` before it wakes.
    template <class T, class F>
    T& Under(const std::string& name, F prepare) {
        // The object stays inactive until it has its parent and its fields. Activated earlier, the
        // binder would wake without its paths and outside the reach of the root's data context.
        GameObject& go = GameObject::CreateUI(name);
        go.SetActive(false);
        go.GetTransform().SetParent(&root_->GetTransform(), false);
        T& component = prepare(go);
        go.SetActive(true);
        return component;
    }

    ui::ModelLoaderHelper& LoaderWithBinder(const std::string& assetRootPath) {
        return Under<ui::ModelLoaderHelper>(
            "Loader", [&](GameObject& go) -> ui::ModelLoaderHelper& {
                auto& loader = go.AddComponent<ui::ModelLoaderHelper>();
                loader.enableMaterial = true;
                // The bound SkinName only carries a name, so the material called "Gold" has to be
                // in the loader's own list to be found.
                loader.materials.emplace_back(
                    engine::Assets::Load<engine::Material>("Materials/Gold"));
                auto& binder = go.AddComponent<ui::ModelLoaderHelperBinder>();
                binder.path = "ModelName";
                binder.materialPath = "SkinName";
                binder.assetRootPath = assetRootPath;
                return loader;
            });
    }

    ui::UI3DModelItem& ItemWithBinder() {
        // The explicit return type keeps the result a reference. A deduced one would be a copy,
        // which Under could not bind to its T&.
        return Under<ui::UI3DModelItem>("Item", [](GameObject& go) -> ui::UI3DModelItem& {
            auto& image = go.AddComponent<engine::RawImage>();
            auto& item = go.AddComponent<ui::UI3DModelItem>();
            item.target = engine::Ref<engine::RawImage>(&image);
            auto& binder = go.AddComponent<ui::UI3DModelItemBinder>();
            binder.prefabNamePath = "ModelName";
            binder.dirtyPath = "Dirty";
            return item;
        });
    }

    std::shared_ptr<PreviewModel> model_ = std::make_shared<PreviewModel>();
    GameObject* root_ = nullptr;
};

TEST_F(ModelBindersTest, ModelPathGoesUnderTheRootOrStandsAlone) {
    struct Row {
        const char* root;
        const char* value;
        const char* modelName;
        const char* shown;
    };
    // In the first row "Models" and "Ball" are joined by a slash to "Models/Ball"; in the second
    // the value is already the whole path. The shown object carries only the last part as its
    // name.
    for (const Row& row : {Row{"Models", "Ball", "Models/Ball", "Ball"},
                           Row{"", "Models/Cube", "Models/Cube", "Cube"}}) {
        // The model outlives each row, so the name from the previous row is cleared before a new
        // binder can pick it up.
        model_->SetModelName("");
        ui::ModelLoaderHelper& loader = LoaderWithBinder(row.root);
        Frame();  // the binder binds on its first frame
        model_->SetModelName(row.value);
        EXPECT_EQ(loader.modelName, row.modelName) << row.root;
        ASSERT_NE(loader.ShownModel(), nullptr) << row.root;
        EXPECT_EQ(loader.ShownModel()->Name(), row.shown);
        // Removes this row's loader and binder, which would otherwise keep following the model
        // during the next row.
        engine::Lifecycle::DestroyImmediate(loader.GetGameObject());
    }
}

TEST_F(ModelBindersTest, BoundMaterialNameReachesTheLoader) {
    ui::ModelLoaderHelper& loader = LoaderWithBinder("Models");
    model_->SetModelName("Ball");
    Frame();
    // The model is already shown by now, so this checks that a material name arriving later still
    // changes its renderer.
    model_->SetSkinName("Gold");
    EXPECT_EQ(loader.MaterialName(), "Gold");
    EXPECT_EQ(loader.ShownModel()->GetComponent<engine::Renderer>()->SharedMaterial()->Name(),
              "Gold");
}

TEST_F(ModelBindersTest, SameModelNameTwiceMarksTheItemDirtyOnce) {
    ui::UI3DModelItem& item = ItemWithBinder();
    Frame();
    model_->SetModelName("Cube");
    EXPECT_EQ(item.PrefabName(), "Cube");
    EXPECT_TRUE(item.IsDirty());
    // The flag is cleared by hand so that the next check sees only what the following notification
    // does.
    item.isDirty = false;
    // This announces the property with its value still "Cube"; the item must compare names and not
    // react to the notification alone.
    model_->NotifyPropertyChanged("ModelName");
    EXPECT_FALSE(item.IsDirty());
    model_->SetModelName("Ball");
    EXPECT_TRUE(item.IsDirty());

    model_->SetDirty(true);
    item.isDirty = false;
    // The model goes back to false so that the final true is a real change of value, which must
    // mark the item again.
    model_->SetDirty(false);
    model_->SetDirty(true);
    EXPECT_TRUE(item.IsDirty());
}

TEST_F(ModelBindersTest, BindersWithoutTheirComponentReportItAndStayInert) {
    struct Row {
        const char* error;
        bool loaderBinder;
    };
    for (const Row& row : {Row{"Require ModelLoaderHelper Component", true},
                           Row{"Require UI3DModelItem Component", false}}) {
        log_.Clear();
        GameObject& go = GameObject::CreateUI("Bare");
        go.GetTransform().SetParent(&root_->GetTransform(), false);
        // The two branches have different types. Casting one to Binder& gives the conditional a
        // common type and keeps the result a reference to the component.
        binding::Binder& binder =
            row.loaderBinder
                ? static_cast<binding::Binder&>(go.AddComponent<ui::ModelLoaderHelperBinder>())
                : go.AddComponent<ui::UI3DModelItemBinder>();
        Frame();
        EXPECT_TRUE(log_.Contains(LogType::Error, row.error));
        EXPECT_TRUE(binder.Bindings().empty());
        // Nothing is asserted after this change; the unbound binder only has to get through it and
        // one more frame without its component.
        model_->SetModelName("Ball");
        Frame();
    }
}

}  // namespace
