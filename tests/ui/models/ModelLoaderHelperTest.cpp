/*
 * Checks how ModelLoaderHelper shows a copy of a named model under itself, either at once or
 * through the AsyncController's queue, and how it swaps materials on that copy. Loader builds the
 * component while inactive, a test sets names on it, and asynchronous cases run frames until the
 * load has finished. The fixture records model-change events in shown_, so a test can tell a new
 * copy from one that was kept. The last tests use the controller and its operations directly.
 */
#include "ui/models/ModelLoaderHelper.h"

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "ui/models/AsyncController.h"
#include "ui/models/ModelTestSupport.h"

namespace {

using engine::GameObject;
using engine::LogType;
using ui::AsyncController;
using ui::ModelLoaderHelper;

class ModelLoaderHelperTest : public modeltest::ModelFixture {
protected:
    ModelLoaderHelper& Loader(bool asyncMode, std::vector<std::string> materialNames = {}) {
        GameObject& go = GameObject::Create("Loader");
        // The component reads its material list when it wakes, so the list and the flags are
        // filled in while the object is inactive.
        go.SetActive(false);
        auto& loader = go.AddComponent<ModelLoaderHelper>();
        loader.asyncMode = asyncMode;
        loader.enableMaterial = true;
        for (const std::string& name : materialNames)
            loader.materials.emplace_back(
                engine::Assets::Load<engine::Material>("Materials/" + name));
        go.SetActive(true);
        return loader;
    }
    // An empty string stands for no shown model, so tests can compare names without a null check.
    static std::string ShownName(const ModelLoaderHelper& loader) {
        const GameObject* model = loader.ShownModel();
        return model ? model->Name() : "";
    }
    // A model must be shown, as this reads it without checking. The root's renderer comes first
    // and its children's follow, so a Cube gives two names and a Ball one.
    static std::vector<std::string> RendererMaterials(const ModelLoaderHelper& loader) {
        std::vector<std::string> names;
        for (auto* r : loader.ShownModel()->GetComponentsInChildren<engine::Renderer>())
            names.push_back(r->SharedMaterial() ? r->SharedMaterial()->Name() : "");
        return names;
    }
};

TEST_F(ModelLoaderHelperTest, SynchronousSwapShowsACopyUnderItselfAndRaisesTheEvent) {
    ModelLoaderHelper& loader = Loader(false);
    loader.SetModelName("Models/Cube");
    // A Ref reads as empty once its object is destroyed, so it can show that the first copy is
    // gone. A plain pointer could not be tested for that.
    const engine::Ref<GameObject> first(loader.ShownModel());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "Cube");
    EXPECT_EQ(first->GetTransform().Parent(), &loader.GetTransform());
    EXPECT_EQ(loader.LoadedModelName(), "Models/Cube");
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], first);

    // The same name again makes a new copy and raises the event again.
    loader.SetModelName("Models/Cube");
    // The replaced copy is only gone after the frame, so the reference and the children are
    // checked after it.
    Frame();
    EXPECT_NE(loader.ShownModel(), nullptr);
    EXPECT_FALSE(first);
    EXPECT_EQ(shown_.size(), 2u);
    EXPECT_EQ(Children(loader.GetGameObject()), std::vector<std::string>{"Cube"});
}

TEST_F(ModelLoaderHelperTest, AsynchronousSwapWaitsForTheQueueAndKeepsTheShownModel) {
    ModelLoaderHelper& loader = Loader(true);
    loader.SetModelName("Models/Cube");
    EXPECT_EQ(loader.ShownModel(), nullptr);
    // Nothing is shown yet; the request waits as one operation in the controller until frames run.
    EXPECT_EQ(AsyncController::Instance().OperationCount(), 1u);
    Frames(4);
    EXPECT_EQ(ShownName(loader), "Cube");
    EXPECT_EQ(AsyncController::Instance().OperationCount(), 0u);
    ASSERT_EQ(shown_.size(), 1u);

    GameObject* shown = loader.ShownModel();
    // Unlike the synchronous mode, asking again for the model already shown keeps the same object
    // and raises no event.
    loader.SetModelName("Models/Cube");
    Frames(4);
    EXPECT_EQ(loader.ShownModel(), shown);
    EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(ModelLoaderHelperTest, OverlappingLoadsLetTheLastOneWin) {
    ModelLoaderHelper& loader = Loader(true);
    loader.SetModelName("Models/Cube");
    // One frame gives the Cube's load a start, so the two loads overlap when Ball is requested.
    Frame();
    loader.SetModelName("Models/Ball");
    Frames(5);
    EXPECT_EQ(ShownName(loader), "Ball");
    EXPECT_EQ(Children(loader.GetGameObject()), std::vector<std::string>{"Ball"});
    const engine::Transform& placed = loader.ShownModel()->GetTransform();
    // The Ball template stands at (3, 4, 5), turned by 90 degrees and scaled by 2, so these values
    // prove that the copy's transform is reset when it is placed.
    EXPECT_EQ(placed.LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(placed.LocalScale(), engine::Vector3::One());
    EXPECT_EQ(placed.LocalEulerAngles(), engine::Vector3::Zero());
    // Both models were shown in turn, Cube first, and each raised its event. Ball replaced Cube,
    // which is why only one child is left.
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_.back().Get(), loader.ShownModel());
}

TEST_F(ModelLoaderHelperTest, EmptyOrUnknownNamesRemoveTheShownModelWithoutAnEvent) {
    struct Row {
        bool asyncMode;
        const char* name;
        bool error;
    };
    // Both modes must agree: the shown model goes and no event is raised. Only a name that cannot
    // be loaded logs an error, since an empty name is a normal way to show nothing.
    for (const Row& row : {Row{false, "", false}, Row{true, "", false},
                           Row{false, "Models/Missing", true}, Row{true, "Models/Missing", true}}) {
        ModelLoaderHelper& loader = Loader(row.asyncMode);
        loader.SetModelName("Models/Ball");
        // Four frames let the asynchronous rows finish. The synchronous rows do not need them to
        // show a model, but the removed copy is destroyed during a frame.
        Frames(4);
        ASSERT_EQ(ShownName(loader), "Ball");
        // Loading Ball raised an event of its own, so the records are cleared to leave only what
        // the second name causes.
        shown_.clear();
        log_.Clear();

        loader.SetModelName(row.name);
        Frames(4);
        EXPECT_EQ(loader.ShownModel(), nullptr) << row.name << " async " << row.asyncMode;
        EXPECT_TRUE(Children(loader.GetGameObject()).empty()) << row.name;
        EXPECT_TRUE(shown_.empty()) << row.name;
        EXPECT_EQ(log_.Contains(LogType::Error, "Failed to load model \"Models/Missing\""),
                  row.error)
            << row.name << " async " << row.asyncMode;
        engine::Lifecycle::DestroyImmediate(loader.GetGameObject());
    }
}

TEST_F(ModelLoaderHelperTest, NameSetWhileInactiveShowsWhenTheObjectWakes) {
    ModelLoaderHelper& loader = Loader(true);
    loader.GetGameObject().SetActive(false);
    // The field is written directly, without SetModelName, so waking is the only thing that can
    // start the load.
    loader.modelName = "Models/Ball";
    EXPECT_EQ(loader.ShownModel(), nullptr);
    loader.GetGameObject().SetActive(true);
    Frames(4);
    EXPECT_EQ(ShownName(loader), "Ball");
}

TEST_F(ModelLoaderHelperTest, MaterialsSwapByNameAndAnUnknownNameRestoresTheModelsOwn) {
    ModelLoaderHelper& loader = Loader(false, {"Gold", "Blue"});
    // Remembered before any model is shown, applied at the swap.
    loader.SetMaterialName("Gold");
    loader.SetModelName("Models/Cube");
    EXPECT_EQ(RendererMaterials(loader), (std::vector<std::string>{"Gold", "Gold"}));

    // No material in the list has this name, so both renderers go back to what they had before
    // Gold.
    loader.SetMaterialName("Chrome");
    const std::vector<std::string> own = RendererMaterials(loader);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], "Gold");
    EXPECT_NE(own[1], "Gold");

    // The same name again changes nothing, even after the renderers were changed by hand.
    auto* root = loader.ShownModel()->GetComponent<engine::Renderer>();
    // The hand-made change works as a marker: had the repeated name been applied again, the root
    // would have lost Blue.
    root->SetMaterial(engine::Assets::Load<engine::Material>("Materials/Blue"));
    loader.SetMaterialName("Chrome");
    EXPECT_EQ(RendererMaterials(loader)[0], "Blue");

    // With materials disabled, even a name from the list is ignored.
    loader.enableMaterial = false;
    loader.SetMaterialName("Gold");
    EXPECT_EQ(RendererMaterials(loader)[0], "Blue");
}

TEST_F(ModelLoaderHelperTest, DuplicateMaterialNamesThrowWhenWokenAndLeaveTheLoaderWorking) {
    ModelLoaderHelper& loader = Loader(false, {"Gold", "Gold"});
    // The exception is thrown while the component wakes and ends up in the log, so activating the
    // object does not throw into the test.
    EXPECT_TRUE(log_.Contains(LogType::Exception, "same key"));
    loader.SetMaterialName("Gold");
    loader.SetModelName("Models/Ball");
    ASSERT_EQ(ShownName(loader), "Ball");
    // No lookup was kept: the model keeps its own material.
    EXPECT_NE(RendererMaterials(loader)[0], "Gold");
}

TEST_F(ModelLoaderHelperTest, MissingMaterialEntriesAreReportedAndSkipped) {
    GameObject& go = GameObject::Create("Loader");
    go.SetActive(false);
    auto& loader = go.AddComponent<ModelLoaderHelper>();
    // Built by hand because the list needs an entry that is empty, not one loaded by name.
    loader.enableMaterial = true;
    loader.materials = {
        {},
        engine::Ref<engine::Material>(engine::Assets::Load<engine::Material>("Materials/Gold"))};
    go.SetActive(true);
    EXPECT_TRUE(log_.Contains(LogType::Error, "ModelLoaderHelper.materials[0] is not set"));
    loader.SetMaterialName("Gold");
    loader.SetModelName("Models/Ball");
    // The empty entry at index 0 did not stop the lookup from being built, so Gold after it is
    // still found.
    EXPECT_EQ(RendererMaterials(loader)[0], "Gold");
}

TEST(AsyncControllerOperations, TextsAndWaitAll) {
    // Operations can be made without a controller. Until something updates it, a load is not done,
    // has no asset and asks to keep waiting.
    AsyncController::ResourceLoadOperation load("Models/Cube", engine::AssetKind::Template);
    EXPECT_EQ(load.ToString(), "(ResourceLoadOperation assetPath=\"Models/Cube\")");
    EXPECT_FALSE(load.IsDone());
    EXPECT_TRUE(load.KeepWaiting());
    EXPECT_EQ(load.GetAsset<GameObject>(), nullptr);

    // With nothing to wait for, the group is done from the start.
    AsyncController::WaitAllOperation none({});
    EXPECT_TRUE(none.IsDone());
    EXPECT_EQ(none.ToString(), "(WaitAllOperation operationCount=0)");
    auto pending = std::make_shared<AsyncController::ResourceLoadOperation>(
        "Models/Cube", engine::AssetKind::Template);
    // The load inside was never handed to the controller, so it is still pending and the group
    // cannot be done.
    AsyncController::WaitAllOperation one({pending});
    EXPECT_FALSE(one.IsDone());
    EXPECT_FALSE(one.Update());
    EXPECT_EQ(one.ToString(), "(WaitAllOperation operationCount=1)");
}

TEST_F(ModelLoaderHelperTest, ControllerIsMadeOnFirstUseKeptAcrossLoadsAndUpdatesOnce) {
    AsyncController& controller = AsyncController::Instance();
    EXPECT_EQ(controller.GetGameObject().Name(), "AsyncController");
    EXPECT_EQ(&AsyncController::Instance(), &controller);
    controller.enableDebug = true;

    // The test shares ownership of the load, so it can still read the result after the controller
    // has dropped its own reference.
    auto load = std::make_shared<AsyncController::ResourceLoadOperation>(
        "Models/Ball", engine::AssetKind::Template);
    controller.Add(load);
    Frame();
    // One update starts the load and lets go of the operation.
    EXPECT_EQ(controller.OperationCount(), 0u);
    // The debug message tells that the controller is finished with the operation. The load itself
    // is only checked two frames later.
    EXPECT_TRUE(
        log_.Contains(LogType::Info, "(ResourceLoadOperation assetPath=\"Models/Ball\") is done"));
    Frames(2);
    ASSERT_TRUE(load->IsDone());
    EXPECT_EQ(load->GetAsset<GameObject>()->Name(), "Ball");

    // An empty scene is enough to replace the current one. The controller must survive the change,
    // or loads in progress would be lost with it.
    WriteAsset("Scenes/Other.json", R"({"objects": []})");
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Other"));
    EXPECT_EQ(&AsyncController::Instance(), &controller);

    // Disabled, it is forgotten: the next use makes a new one.
    controller.SetEnabled(false);
    // The first controller still exists while disabled, so the two addresses are bound to differ
    // if a new one was made.
    EXPECT_NE(&AsyncController::Instance(), &controller);
}

}  // namespace
