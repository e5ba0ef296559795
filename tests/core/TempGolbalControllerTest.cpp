/*
 * Checks how the single controller instance is found, kept across scene loads and released. Scenes
 * are written as JSON files that hold one controller each, and a different defaultLevel in each
 * scene identifies which controller is alive. The lookup returns null and logs a message when
 * there is no controller.
 */
#include "core/TempGolbalController.h"

#include <gtest/gtest.h>

#include "core/CoreComponents.h"
#include "core/StringConstants.h"
#include "engine/EngineFixture.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace {

using core::TempGolbalController;

class TempGolbalControllerTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Scene files name the component by its type string, so it has to be registered before a
        // scene is loaded.
        core::RegisterCoreComponents();
    }
    void WriteScene(const std::string& name, int level) {
        WriteAsset("Scenes/" + name + ".json",
                   R"({"objects": [{"name": "Dev", "components": [{"type": "TempGolbalController",
                   "fields": {"defaultLevel": )" +
                       std::to_string(level) + "}}]}]}");
    }
};

TEST_F(TempGolbalControllerTest, AbsentControllerIsLoggedAndGivesNothing) {
    EXPECT_EQ(TempGolbalController::Instance(), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogType::Info, "Can not find TempGolbalController instance"));
}

TEST_F(TempGolbalControllerTest, TheFirstSurvivesSceneLoadsAndASecondDestroysItself) {
    WriteScene("A", 7);
    WriteScene("B", 3);
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("A"));
    TempGolbalController* first = TempGolbalController::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->defaultLevel, 7);
    // The target frame rate is a side effect of the controller becoming active; the test does not
    // set it.
    EXPECT_EQ(engine::Time::TargetFrameRate(), core::StringConstants::GameFrameRate);

    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("B"));
    // A frame is stepped before counting, so that the second controller's removal has taken
    // effect. The level is still 7 afterwards, not the 3 from scene B.
    Frame();
    const auto all = engine::FindObjectsOfType<TempGolbalController>(true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(TempGolbalController::Instance()->defaultLevel, 7);
}

TEST_F(TempGolbalControllerTest, DisablingClearsTheRegisteredInstance) {
    auto& object = engine::GameObject::Create("Dev");
    auto& controller = object.AddComponent<TempGolbalController>();
    EXPECT_EQ(TempGolbalController::Instance(), &controller);
    // Deactivating the object also disables its component, which drops the stored reference; the
    // search that follows then finds nothing.
    object.SetActive(false);
    EXPECT_EQ(TempGolbalController::Instance(), nullptr);  // inactive objects are not found
}

}  // namespace
