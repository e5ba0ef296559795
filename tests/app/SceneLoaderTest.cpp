#include "app/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppComponents.h"
#include "app/ShellHooks.h"
#include "app/globals/GlobalManager.h"
#include "app/login/StartLogin.h"
#include "app/scene/ChangeMenuTask.h"
#include "app/scene/ReloadSceneOnKeyDown.h"
#include "app/scene/SceneLoaderManager.h"
#include "app/scene/SceneLoadingTask.h"
#include "binding/BindingManager.h"
#include "data/config/GameDataSet.h"
#include "engine/EngineFixture.h"
#include "engine/ShippedAssets.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "match/TrainManager.h"
#include "menus/ClientMirrors.h"
#include "platform/PlatformHooks.h"
#include "ui/UiShellComponents.h"
#include "ui/UiShellHooks.h"
#include "ui/screen/ScreenManagerEx.h"

namespace {

using app::SceneLoader;
using app::SceneLoaderManager;

// A load whose progress the test sets.
class ScriptedLoad : public engine::AsyncOperation {
public:
    void Set(float progress) { SetProgress(progress); }
};

class SceneLoaderTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        binding::BindingManager::ResetForTests();
        data::GameDataSet::ResetForTests();
        app::RegisterAppComponents();
        // The globals load the shipped tables when they are made.
        std::filesystem::create_directory_symlink(engine::testing::ShippedAssetsFolder() / "Data",
                                                  assets_.Path() / "Data");
        SceneLoaderManager::isUseAsyn = true;
        WriteAsset("Scenes/SceneLoader.json",
                   R"({"objects": [{"name": "Loader", "components": [{"type": "SceneLoader"}]}]})");
        WriteAsset("Scenes/Target.json", R"({"objects": [{"name": "TargetRoot"}]})");
    }
    void TearDown() override {
        SceneLoaderManager::isUseAsyn = true;
        match::TrainManager::ResetHooksForTests();
        ui::UiShellHooks::ResetForTests();
        platform::PlatformHooks::ResetForTests();
        menus::ResetClientMirrorsForTests();  // the globals brought them up
        EngineFixture::TearDown();
        data::GameDataSet::ResetForTests();
        binding::BindingManager::ResetForTests();
    }

    static bool HasSource(const char* name) {
        return static_cast<bool>(
            binding::BindingManager::Instance().GetSource(core::OptionalString(name)));
    }
    static std::string Active() { return engine::SceneManager::Get().ActiveScene().Name(); }
};

TEST_F(SceneLoaderTest, ASceneChangePassesTheLoaderWhoseBarOnlyMovesForward) {
    engine::Time::SetTimeScale(0);  // a paused match
    SceneLoaderManager::LoadScene("");
    EXPECT_EQ(app::GlobalManager::Existing(), nullptr);

    SceneLoaderManager::LoadScene("Target");
    EXPECT_EQ(app::GlobalManager::Instance().nextSceneName, "Target");
    ASSERT_EQ(Active(), "SceneLoader");
    SceneLoader* loader = engine::FindObjectOfType<SceneLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->Progress(), 0.01f);
    EXPECT_EQ(loader->ProgressPercent(), 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    std::vector<float> bar;
    for (int frame = 0; frame < 10 && Active() != "Target"; ++frame) {
        Frame();
        if (SceneLoader* live = engine::FindObjectOfType<SceneLoader>()) {
            bar.push_back(live->Progress());
            EXPECT_TRUE(HasSource("SceneLoader"));
        }
    }
    EXPECT_EQ(Active(), "Target");
    ASSERT_FALSE(bar.empty());
    for (std::size_t i = 1; i < bar.size(); ++i)
        EXPECT_GE(bar[i], bar[i - 1]) << i;
    EXPECT_GT(bar.back(), 0.5f);
    // The loader is gone with its scene, and its source with it.
    EXPECT_FALSE(HasSource("SceneLoader"));
}

TEST_F(SceneLoaderTest, TheBarKeepsItsHighestValueAndReachesAHundredOnlyAtActivation) {
    SceneLoader& loader = engine::GameObject::Create("Loader").AddComponent<SceneLoader>();
    auto load = std::make_shared<ScriptedLoad>();
    load->SetAllowSceneActivation(false);
    loader.FollowLoad(load);
    struct Step {
        float load;
        float bar;
        int percent;
        bool almostDone;
    };
    for (const Step& step : {Step{0.3f, 0.4f, 40, false}, Step{0.2f, 0.4f, 40, false},
                             Step{0.899f, 0.999f, 99, false}, Step{0.9f, 1.0f, 100, true}}) {
        load->Set(step.load);
        Frame();
        EXPECT_FLOAT_EQ(loader.Progress(), step.bar) << step.load;
        EXPECT_EQ(loader.ProgressPercent(), step.percent) << step.load;
        EXPECT_EQ(loader.AlmostDone(), step.almostDone) << step.load;
    }
    EXPECT_TRUE(load->AllowSceneActivation());
}

TEST_F(SceneLoaderTest, WithoutActivationTheLoadIsHeldUntilActivateScene) {
    SceneLoader& loader = engine::GameObject::Create("Loader").AddComponent<SceneLoader>();
    loader.sceneActivation = false;
    loader.ActivateScene();
    EXPECT_EQ(log_.Contains(engine::LogType::Info, "Null async object"), true);
    auto load = std::make_shared<ScriptedLoad>();
    load->SetAllowSceneActivation(false);
    loader.FollowLoad(load);
    load->Set(0.9f);
    Frame();
    EXPECT_FALSE(load->AllowSceneActivation());
    EXPECT_TRUE(loader.AlmostDone());
    loader.ActivateScene();
    EXPECT_TRUE(load->AllowSceneActivation());
}

TEST_F(SceneLoaderTest, ALoaderWithoutANextSceneStaysAndPublishesItsSource) {
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("SceneLoader"));
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(Active(), "SceneLoader");
    EXPECT_TRUE(HasSource("SceneLoader"));
}

TEST_F(SceneLoaderTest, WithoutTheLoadingScreenTheSceneLoadsDirectly) {
    SceneLoaderManager::isUseAsyn = false;
    SceneLoaderManager::LoadScene("Target");
    EXPECT_EQ(Active(), "Target");
    EXPECT_EQ(app::GlobalManager::Instance().nextSceneName, "Target");
}

TEST_F(SceneLoaderTest, TheStartUpsSceneWorkerReadsNothingUntilItsLoadAndOneAfter) {
    app::SceneLoadingTask& task =
        engine::GameObject::Create("SceneLoading").AddComponent<app::SceneLoadingTask>();
    engine::SceneManager::Get().DontDestroyOnLoad(task.GetGameObject());
    task.sceneName = "Target";
    EXPECT_EQ(task.Progress(), 0.0f);  // no background load yet
    task.StartTask();
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(task.Progress(), 1.0f);
    EXPECT_EQ(Active(), "Target");
}

TEST_F(SceneLoaderTest, TheBackgroundVariantActivatesOnceNearlyReady) {
    app::SceneLoadingTask& task =
        engine::GameObject::Create("SceneLoading").AddComponent<app::SceneLoadingTask>();
    engine::SceneManager::Get().DontDestroyOnLoad(task.GetGameObject());
    task.sceneName = "Target";
    task.enableDebug = true;
    task.StartAsyncTask();
    for (int i = 0; i < 6 && !task.IsDone(); ++i) {
        EXPECT_GE(task.Progress(), 0.1f);
        Frame();
    }
    EXPECT_TRUE(task.IsDone());
    EXPECT_TRUE(log_.Contains(engine::LogType::Info, "Activate scene Target"));
    Frame();
    EXPECT_EQ(Active(), "Target");
}

class ChangeMenuTaskTest : public SceneLoaderTest {
protected:
    void SetUp() override {
        SceneLoaderTest::SetUp();
        ui::RegisterUiShellComponents();
        controller_ =
            &engine::GameObject::Create("Steps").AddComponent<app::ChangeMenuTaskController>();
    }
    app::ChangeMenuTask& Worker(const char* name) {
        auto& task = engine::GameObject::Create(name).AddComponent<app::ChangeMenuTask>();
        task.owner = controller_;
        return task;
    }
    app::ChangeMenuTaskController* controller_ = nullptr;
};

TEST_F(ChangeMenuTaskTest, EachWorkerShowsTheNextStateAfterThePreviousHadItsTime) {
    // A controller whose actions are set before it wakes.
    auto& object = engine::GameObject::Create("Owner");
    object.SetActive(false);
    auto& owner = object.AddComponent<app::ChangeMenuTaskController>();
    owner.actions = {{2, "First"}, {3, "Second"}};
    owner.enableDebug = true;
    object.SetActive(true);
    EXPECT_EQ(owner.actions[0].time, 2.0f);
    EXPECT_EQ(owner.actions[1].time, 5.0f);
    controller_ = &owner;

    auto& screens = engine::GameObject::Create("Screens").AddComponent<ui::ScreenManagerEx>();
    (void)screens;
    auto noteLog = [&](const std::string& text) {
        return log_.Contains(engine::LogType::Info, text);
    };

    app::ChangeMenuTask& first = Worker("A");
    first.StartTask();
    EXPECT_TRUE(first.IsDone());  // the first state is pushed at once
    EXPECT_TRUE(noteLog("Execute action step 0, t=0"));
    for (int i = 0; i < 5; ++i)
        Frame(0.1);  // 0.5 s on the controller's timer

    app::ChangeMenuTask& second = Worker("B");
    second.StartTask();
    EXPECT_FALSE(second.IsDone());
    EXPECT_TRUE(noteLog("Wait for last action for 1.5"));
    for (int i = 0; i < 14; ++i)
        Frame(0.1);
    EXPECT_FALSE(second.IsDone());
    for (int i = 0; i < 2; ++i)
        Frame(0.1);
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(owner.StepIndex(), 2);

    app::ChangeMenuTask& third = Worker("C");
    third.StartTask();
    EXPECT_TRUE(third.IsDone());
    EXPECT_TRUE(noteLog("All done"));
}

TEST_F(SceneLoaderTest, TheShellHooksSendTheHudThroughTheLoaderAndTheMenuToTheSavedStack) {
    app::InstallShellHooks();
    match::TrainManager::LoadSceneThroughLoader("Target");
    EXPECT_EQ(Active(), "SceneLoader");
    EXPECT_EQ(app::GlobalManager::Instance().nextSceneName, "Target");

    app::GlobalManager::Instance().StateMementtoSave.stateList = {"Home", "Shop"};
    ASSERT_NE(ui::UiShellHooks::SavedNavigation(), nullptr);
    EXPECT_EQ(ui::UiShellHooks::SavedNavigation(),
              &app::GlobalManager::Instance().StateMementtoSave);
}

TEST_F(SceneLoaderTest, TheReloadKeyLoadsTheActiveSceneAgain) {
    WriteAsset(
        "Scenes/Reloaded.json",
        R"({"objects": [{"name": "Root", "components": [{"type": "ReloadSceneOnKeyDown"}]}]})");
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Reloaded"));
    auto* reloader = engine::FindObjectOfType<app::ReloadSceneOnKeyDown>();
    ASSERT_NE(reloader, nullptr);
    const engine::Ref<engine::GameObject> before(&reloader->GetGameObject());
    auto& input = engine::Input::UseScriptedInput();
    input.Frame(0).KeyDown(engine::KeyCode::T);  // another key does nothing
    Frame();
    Frame();
    EXPECT_TRUE(before);
    input.Frame(0).KeyDown(engine::KeyCode::R);
    Frame();
    Frame();
    EXPECT_FALSE(before);  // the scene was loaded anew
    EXPECT_EQ(Active(), "Reloaded");
    EXPECT_NE(engine::FindObjectOfType<app::ReloadSceneOnKeyDown>(), nullptr);
}

TEST_F(SceneLoaderTest, TheGlobalsHookMakesTheGlobals) {
    app::InstallShellHooks();
    EXPECT_EQ(app::GlobalManager::Existing(), nullptr);
    platform::PlatformHooks::EnsureGlobals();
    EXPECT_NE(app::GlobalManager::Existing(), nullptr);
}

}  // namespace
