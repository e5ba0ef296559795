/*
 * Drives a shared controller frame by frame and checks how it loads 3D models for UI items and
 * draws them, through one camera, into a texture owned by the item. Activating an item queues it
 * with the controller; later frames place its model under the item parent and render dirty items
 * in turn. The tests observe this through the camera's target, the parent's children, the items'
 * dirty flags and the captured log. Objects are kept inactive until their fields are filled,
 * because activation is what registers them. Two tests at the end cover a model swaying along a
 * curve and the rig shipped with the assets.
 */
#include "ui/models/UI3DController.h"

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/Instantiate.h"
#include "engine/system/Paths.h"
#include "engine/time/Time.h"
#include "engine/ui/RawImage.h"
#include "ui/models/ModelTestSupport.h"
#include "ui/models/UI3DModelFloat.h"
#include "ui/models/UI3DModelItem.h"

namespace {

using engine::GameObject;
using engine::LogType;
using ui::UI3DController;
using ui::UI3DModelItem;

// A controller with its camera (switched off until the first render) and item parent, and
// UI items naming models under "Models".
class UI3DControllerTest : public modeltest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        GameObject& rig = GameObject::Create("UI3DRig");
        // The rig stays inactive while it is assembled, so the controller already has its camera,
        // item parent and base path when the last line of SetUp activates it.
        rig.SetActive(false);
        controller_ = &rig.AddComponent<UI3DController>();
        GameObject& cameraObject = GameObject::Create("ModelCamera");
        cameraObject.GetTransform().SetParent(&rig.GetTransform(), false);
        camera_ = &cameraObject.AddComponent<engine::Camera>();
        cameraObject.SetActive(false);
        parent_ = &GameObject::Create("Models");
        parent_->GetTransform().SetParent(&rig.GetTransform(), false);
        controller_->targetCamera = engine::Ref<engine::Camera>(camera_);
        controller_->itemParent = engine::Ref<GameObject>(parent_);
        controller_->BasePath = "Models";
        controller_->startRender = true;
        rig.SetActive(true);
    }

    // Returns an item that is already registered: it is activated here, after target and
    // prefabName are set, so callers need no further setup. An empty prefab is allowed and leaves
    // the item without a model to load.
    UI3DModelItem& Item(const std::string& name, const std::string& prefab) {
        GameObject& go = GameObject::CreateUI(name);
        go.SetActive(false);
        auto& image = go.AddComponent<engine::RawImage>();
        auto& item = go.AddComponent<UI3DModelItem>();
        item.target = engine::Ref<engine::RawImage>(&image);
        item.prefabName = prefab;
        go.SetActive(true);
        return item;
    }

    // Gives an empty string while no model is placed, so a test can compare names without checking
    // the reference first.
    static std::string ModelOf(const UI3DModelItem& item) {
        const GameObject* model = item.targetItem.Get();
        return model ? model->Name() : "";
    }
    // Null until the controller has rendered an item for the first time, since SetUp assigns no
    // texture to the camera.
    engine::RenderTexture* CameraTarget() const { return camera_->targetTexture.Get(); }

    UI3DController* controller_ = nullptr;
    engine::Camera* camera_ = nullptr;
    GameObject* parent_ = nullptr;
};

using RigTest = modeltest::ModelFixture;

TEST_F(UI3DControllerTest, ItemShowsItsOwnTextureWithoutDepthAndWaitsForItsModel) {
    UI3DModelItem& item = Item("Shop", "Cube");
    engine::RenderTexture* texture = item.SourceTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 100);
    EXPECT_EQ(texture->Height(), 100);
    EXPECT_EQ(texture->Depth(), 0);
    EXPECT_EQ(item.target->Texture(), texture);
    // No frame has run yet. The texture exists as soon as the item is activated, while the model
    // has to wait for the controller's frames.
    EXPECT_TRUE(item.IsDirty());
    EXPECT_EQ(ModelOf(item), "");
}

TEST_F(UI3DControllerTest, ModelsLoadOneAtATimeAndDirtyItemsRenderOneAFrame) {
    UI3DModelItem& a = Item("A", "Cube");
    UI3DModelItem& b = Item("B", "Ball");
    UI3DModelItem& c = Item("C", "Cube");
    // Each load takes its frames; the next starts only when one is placed.
    std::vector<std::string> loaded;
    // The limit of 20 frames ends the loop if a load never completes; the comparison of the loaded
    // names then fails instead of the test hanging.
    for (int frame = 0; frame < 20 && loaded.size() < 3; ++frame) {
        Frame();
        for (UI3DModelItem* item : {&a, &b, &c})
            if (item->targetItem && std::find(loaded.begin(), loaded.end(),
                                              item->GetGameObject().Name()) == loaded.end())
                loaded.push_back(item->GetGameObject().Name());
        // A child beyond the names recorded so far would be a model placed under the parent while
        // no item refers to it.
        EXPECT_LE(parent_->GetTransform().ChildCount(), static_cast<int>(loaded.size()));
    }
    EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B", "C"}));
    // A and C both name Cube and still get an instance each, so one item's model can be switched
    // on or off without touching the other's.
    EXPECT_EQ(Children(*parent_), (std::vector<std::string>{"Cube", "Ball", "Cube"}));
    EXPECT_EQ(ModelOf(b), "Ball");
    EXPECT_EQ(b.targetItem->GetTransform().LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(b.targetItem->GetTransform().LocalScale(), engine::Vector3::One());
}

TEST_F(UI3DControllerTest, ThreeDirtyItemsRenderOnThreeFramesAndTheLastModelStaysActive) {
    // Rendering is held back so that three items are loaded and dirty at the same moment.
    // Otherwise A could be rendered while B and C were still loading, and the turn order would not
    // be tested.
    controller_->startRender = false;
    UI3DModelItem& a = Item("A", "Cube");
    UI3DModelItem& b = Item("B", "Ball");
    UI3DModelItem& c = Item("C", "Cube");
    Frames(20);
    ASSERT_TRUE(a.targetItem && b.targetItem && c.targetItem);
    // With rendering off, models load but nothing renders.
    EXPECT_EQ(CameraTarget(), nullptr);
    EXPECT_FALSE(camera_->GetGameObject().ActiveSelf());
    EXPECT_TRUE(a.IsDirty() && b.IsDirty() && c.IsDirty());

    controller_->startRender = true;
    // One frame serves one item, in order of creation. The models share a parent and a camera, so
    // the models of the other two must be inactive or they would appear in the wrong texture.
    for (UI3DModelItem* expected : {&a, &b, &c}) {
        Frame();
        EXPECT_EQ(CameraTarget(), expected->SourceTexture()) << expected->GetGameObject().Name();
        EXPECT_EQ(controller_->PreRenderItem(), expected);
        EXPECT_FALSE(expected->IsDirty());
        for (UI3DModelItem* item : {&a, &b, &c})
            EXPECT_EQ(item->targetItem->ActiveSelf(), item == expected);
    }
    EXPECT_TRUE(camera_->GetGameObject().ActiveSelf());
    // With no dirty item left, idle frames must neither retarget the camera nor hide the last
    // model.
    Frames(3);
    EXPECT_EQ(CameraTarget(), c.SourceTexture());
    EXPECT_TRUE(c.targetItem->ActiveSelf());
    // The camera drew the model into the last item's texture.
    bool drewIntoTexture = false;
    for (const engine::CameraDraws& pass : engine::Graphics::LastFrame().passes)
        drewIntoTexture |= pass.camera.Get() == camera_ && pass.target.Get() == c.SourceTexture();
    EXPECT_TRUE(drewIntoTexture);
}

TEST_F(UI3DControllerTest, AnItemRenderedThisCycleWaitsUntilTheOthersHadTheirTurn) {
    UI3DModelItem& a = Item("A", "Cube");
    UI3DModelItem& b = Item("B", "Ball");
    Frames(20);
    ASSERT_FALSE(a.IsDirty() || b.IsDirty());
    // A new name only marks the item for a new render of the model it has.
    a.SetPrefabName("Ball");
    // Both items are dirty again and a new cycle starts, with A first.
    b.SetPrefabName("Cube");
    Frame();
    EXPECT_EQ(CameraTarget(), a.SourceTexture());
    EXPECT_EQ(ModelOf(a), "Cube");
    // A is dirty once more right after its turn, but B has not been served in this cycle. The
    // order is therefore A, B, A and not A, A, B, which keeps an item that is dirtied every frame
    // from starving the rest.
    a.SetIsDirty(true);
    Frame();
    EXPECT_EQ(CameraTarget(), b.SourceTexture());
    Frame();
    EXPECT_EQ(CameraTarget(), a.SourceTexture());
    // Still one model per item: renaming an item that already has its model loads nothing new.
    EXPECT_EQ(parent_->GetTransform().ChildCount(), 2);
}

TEST_F(UI3DControllerTest, TemplatePathsWithAndWithoutAFolder) {
    struct Row {
        const char* basePath;
        const char* name;
        const char* path;
    };
    // The folder and the name are joined with a single slash, and slashes inside either part are
    // kept, as in "Prefabs/ui" and "a/b" giving "Prefabs/ui/a/b".
    for (const Row& row : {Row{"Models", "Cube", "Models/Cube"}, Row{"", "Cube", "Cube"},
                           Row{"Prefabs/ui", "a/b", "Prefabs/ui/a/b"}}) {
        controller_->BasePath = row.basePath;
        EXPECT_EQ(controller_->ModelPath(row.name), row.path);
    }
    // Without a folder the name alone is the path, never "/name".
    WriteModel("Cone", "Capsule", "Red");
    controller_->BasePath = "";
    UI3DModelItem& item = Item("Root", "Cone");
    Frames(6);
    EXPECT_EQ(ModelOf(item), "Cone");
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
}

TEST_F(UI3DControllerTest, AnItemWithoutANameHoldsTheQueueUntilNamed) {
    UI3DModelItem& a = Item("A", "");
    UI3DModelItem& b = Item("B", "Ball");
    // B has a valid name but stands behind A, so it is not loaded either. The queue waits for its
    // head instead of skipping it.
    Frames(8);
    EXPECT_FALSE(a.targetItem);
    EXPECT_FALSE(b.targetItem);
    // Naming A is enough to release the queue; neither item has to be registered again.
    a.SetPrefabName("Cube");
    Frames(10);
    EXPECT_EQ(ModelOf(a), "Cube");
    EXPECT_EQ(ModelOf(b), "Ball");
}

TEST_F(UI3DControllerTest, ALoadWithoutATemplateDropsThatItemAndTheQueueGoesOn) {
    UI3DModelItem& missing = Item("A", "Nothing");
    UI3DModelItem& next = Item("B", "Ball");
    Frames(10);
    EXPECT_FALSE(missing.targetItem);
    // The message carries both the full path and the item's name. A failed load is final for that
    // item, unlike a missing name, which is waited for.
    EXPECT_TRUE(log_.Contains(LogType::Error, "Failed to load the model \"Models/Nothing\" of A"));
    EXPECT_EQ(ModelOf(next), "Ball");
    EXPECT_FALSE(controller_->IsLoading());
}

TEST_F(UI3DControllerTest, APendingItemDestroyedMidLoadIsDroppedAndTheQueueGoesOn) {
    UI3DModelItem& doomed = Item("A", "Cube");
    UI3DModelItem& next = Item("B", "Ball");
    // One frame starts A's load without finishing it, which the assertion confirms before the item
    // is destroyed.
    Frame();
    ASSERT_TRUE(controller_->IsLoading());
    engine::Lifecycle::Destroy(doomed.GetGameObject());
    Frames(10);
    EXPECT_EQ(ModelOf(next), "Ball");
    // A's model must not turn up here after its load ends, because no item would be left to own
    // and remove it.
    EXPECT_EQ(Children(*parent_), std::vector<std::string>{"Ball"});
    EXPECT_EQ(CameraTarget(), next.SourceTexture());
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
}

TEST_F(UI3DControllerTest, ADestroyedItemTakesItsModelAndTextureAndTheCameraStopsDrawing) {
    UI3DModelItem& a = Item("A", "Cube");
    UI3DModelItem& b = Item("B", "Ball");
    Frames(20);
    ASSERT_EQ(CameraTarget(), b.SourceTexture());
    // Taken before the destruction, since b may not be touched afterwards. These references test
    // false once their object is gone, which is what the checks below rely on.
    const engine::Ref<GameObject> model = b.targetItem;
    const engine::Ref<engine::RenderTexture> texture(b.SourceTexture());
    engine::Lifecycle::Destroy(b.GetGameObject());
    Frame();
    EXPECT_FALSE(model);
    EXPECT_FALSE(texture);
    EXPECT_EQ(Children(*parent_), std::vector<std::string>{"Cube"});
    // The camera component is disabled because its target went with the item. Left enabled, it
    // would go on drawing without the texture it was meant for.
    EXPECT_FALSE(camera_->Enabled());
    Frames(2);
    for (const engine::CameraDraws& pass : engine::Graphics::LastFrame().passes)
        EXPECT_NE(pass.camera.Get(), camera_);

    // The next render turns the camera on again.
    a.SetIsDirty(true);
    Frame();
    EXPECT_TRUE(camera_->Enabled());
    EXPECT_EQ(CameraTarget(), a.SourceTexture());
}

TEST_F(UI3DControllerTest, AScreenDestroyedWithItsRigAndItemsMidLoadGoesCleanly) {
    GameObject& screen = GameObject::Create("Screen");
    // With the rig under the screen, one Destroy takes the controller, the camera, the models and
    // both items together, in whatever order the engine tears them down.
    controller_->GetTransform().SetParent(&screen.GetTransform(), false);
    UI3DModelItem& shown = Item("A", "Cube");
    shown.GetTransform().SetParent(&screen.GetTransform(), false);
    Frames(10);
    ASSERT_EQ(CameraTarget(), shown.SourceTexture());
    UI3DModelItem& loading = Item("B", "Ball");
    loading.GetTransform().SetParent(&screen.GetTransform(), false);
    // A is finished, so this single frame begins B's load and leaves it in flight when the screen
    // is destroyed.
    Frame();
    ASSERT_TRUE(controller_->IsLoading());
    // From here on controller_, camera_ and parent_ point at destroyed objects, so the rest of the
    // test goes through Instance() instead.
    engine::Lifecycle::Destroy(screen);
    Frames(4);
    EXPECT_EQ(UI3DController::Instance(), nullptr);
    // An item made once the rig is gone registers nowhere but still has its texture.
    UI3DModelItem& orphan = Item("C", "Cube");
    Frames(2);
    EXPECT_NE(orphan.SourceTexture(), nullptr);
}

TEST_F(UI3DControllerTest, MissingSceneReferencesAreReportedOnceAndNothingHappens) {
    controller_->targetCamera = {};
    UI3DModelItem& a = Item("A", "Cube");
    Frames(10);
    EXPECT_EQ(ModelOf(a), "Cube");
    // Loading does not need the camera, so the model arrives. The render is skipped and leaves the
    // item dirty instead of counting it as done.
    EXPECT_TRUE(a.IsDirty());
    EXPECT_EQ(log_.Count(LogType::Error), 1u);
    EXPECT_TRUE(log_.Contains(LogType::Error, "UI3DController.targetCamera is not set"));

    // The second missing reference adds one error of its own, which brings the total to 2 although
    // both references were missing for many frames.
    controller_->itemParent = {};
    UI3DModelItem& b = Item("B", "Ball");
    Frames(10);
    EXPECT_FALSE(b.targetItem);
    EXPECT_TRUE(log_.Contains(LogType::Error, "UI3DController.itemParent is not set"));
    EXPECT_EQ(log_.Count(LogType::Error), 2u);

    // This object is active when the component is added, so the item starts at once with no target
    // and reports it without a frame having run.
    GameObject& bare = GameObject::CreateUI("Bare");
    bare.AddComponent<UI3DModelItem>();
    EXPECT_TRUE(log_.Contains(LogType::Error, "UI3DModelItem.target is not set"));
}

TEST_F(UI3DControllerTest, WithoutAControllerAnItemReportsItAndShowsNoModel) {
    // Destroyed immediately, not at the end of a frame, so the controller is already gone when the
    // item looks for it on activation.
    engine::Lifecycle::DestroyImmediate(controller_->GetGameObject());
    UI3DModelItem& item = Item("A", "Cube");
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Can not find UI3DController instance"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "has no UI3DController"));
    Frames(5);
    EXPECT_FALSE(item.targetItem);
}

TEST_F(UI3DControllerTest, FloatSwaysTheModelAlongItsCurveByScaledTime) {
    GameObject& model = GameObject::Create("Model");
    // The starting x of 5 is replaced, not added to: the first sample is 0.5 and not 5.5. The y
    // and z set here must survive.
    model.GetTransform().SetLocalPosition(engine::Vector3(5, 1, 2));
    auto& sway = model.AddComponent<ui::UI3DModelFloat>();
    sway.curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    sway.xOffset = 2;
    // From 0 to 2 every half second, then back to the start.
    for (float expected : {0.5f, 1.0f, 1.5f, 0.0f, 0.5f, 1.0f}) {
        // A step of 0.125 s is a quarter of the half-second period, so the curve gives 0.25 and
        // xOffset 2 turns that into 0.5. The fourth step reaches the end of the period and wraps
        // to 0.
        Frame(0.125);
        EXPECT_NEAR(model.GetTransform().LocalPosition().x, expected, 1e-5f);
    }
    EXPECT_EQ(model.GetTransform().LocalPosition().y, 1);
    EXPECT_EQ(model.GetTransform().LocalPosition().z, 2);
    // At time scale 0 a frame still runs but no scaled time passes, so x keeps its last value of
    // 1.
    engine::Time::SetTimeScale(0);
    Frame(0.125);
    EXPECT_NEAR(model.GetTransform().LocalPosition().x, 1.0f, 1e-5f);
}

// The shipped rig: its camera sees the model layer alone and draws a model into an item's
// texture, over a transparent background.
TEST_F(RigTest, ShippedRigRendersAModelIntoAnItemsTexture) {
    // The assets path points at the shipped assets just long enough to load the rig template, then
    // returns to the temporary folder where the test writes its own model.
    engine::Paths::SetAssetsPath(engine::Paths::ExecutableDir() / "assets");
    const GameObject* rigTemplate = engine::Assets::LoadTemplate("Prefabs/ui/UI3DRig");
    ASSERT_NE(rigTemplate, nullptr);
    engine::Paths::SetAssetsPath(assets_.Path());
    // The item below asks for plain "Crate", so the model is found only if the shipped rig's base
    // path is "Prefabs/role".
    WriteModel("Prefabs/role/Crate", "Box", "Red");
    GameObject& rig = engine::Instantiate(*rigTemplate);
    auto* controller = rig.GetComponent<UI3DController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->targetCamera && controller->itemParent);
    engine::Camera& camera = *controller->targetCamera;
    // The mask has the single bit of layer 8 set, so objects on other layers stay out of the
    // item's texture.
    EXPECT_EQ(camera.cullingMask, 1 << 8);
    EXPECT_FALSE(camera.GetGameObject().ActiveSelf());

    GameObject& holder = GameObject::CreateUI("Preview");
    holder.SetActive(false);
    auto& image = holder.AddComponent<engine::RawImage>();
    auto& item = holder.AddComponent<UI3DModelItem>();
    item.target = engine::Ref<engine::RawImage>(&image);
    item.prefabName = "Crate";
    holder.SetActive(true);
    for (int i = 0; i < 10; ++i)
        Frame();
    ASSERT_EQ(camera.targetTexture.Get(), item.SourceTexture());
    const engine::RenderTexture& texture = *item.SourceTexture();
    // The texture is 100 by 100, so this is its middle, covered by the red box. The corner checked
    // next lies outside the box and must stay fully transparent for the UI behind it to show
    // through.
    EXPECT_EQ(texture.GetPixel32(50, 50), engine::Color32(engine::Color(1, 0, 0, 1)));
    EXPECT_EQ(texture.GetPixel32(0, 0).a, 0);
}

}  // namespace
