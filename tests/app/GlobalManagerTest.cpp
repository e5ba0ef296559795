#include "app/globals/GlobalManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/AppComponents.h"
#include "app/login/StartLogin.h"
#include "data/config/GameDataSet.h"
#include "engine/EngineFixture.h"
#include "engine/ShippedAssets.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "menus/ClientMirrors.h"
#include "menus/mirrors/PlayerCharacter.h"

namespace {

using app::GameDataSourceModel;
using app::GlobalManager;
using app::ModifyDataType;

class GlobalManagerTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        data::GameDataSet::ResetForTests();
        menus::ResetClientMirrorsForTests();
        app::RegisterAppComponents();
        // The globals load the shipped tables when they are made.
        std::filesystem::create_directory_symlink(engine::testing::ShippedAssetsFolder() / "Data",
                                                  assets_.Path() / "Data");
    }
    void TearDown() override {
        menus::ResetClientMirrorsForTests();
        data::GameDataSet::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(GlobalManagerTest, TwoCallsMakeOneObjectThatSurvivesSceneLoadsWithItsMirrors) {
    WriteAsset("Scenes/Next.json", R"({"objects": [{"name": "Next"}]})");
    engine::Time::SetTargetFrameRate(60);

    GlobalManager& first = GlobalManager::Instance();
    GlobalManager& second = GlobalManager::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(engine::FindObjectsOfType<GlobalManager>().size(), 1u);
    EXPECT_EQ(first.GetGameObject().Name(), "GlobalManager");
    EXPECT_TRUE(menus::PlayerCharacter::IsCreated());
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
    ASSERT_NE(first.levelData, nullptr);
    EXPECT_EQ(first.levelData->lastLevelID, -1);
    EXPECT_TRUE(first.StateMementtoSave.stateList.empty());

    first.nextSceneName = "Level";
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Next"));
    Frame();
    EXPECT_EQ(&GlobalManager::Instance(), &first);
    EXPECT_EQ(GlobalManager::Instance().nextSceneName, "Level");
}

TEST_F(GlobalManagerTest, AfterTheObjectIsDisabledTheNextCallMakesANewOne) {
    GlobalManager& first = GlobalManager::Instance();
    first.GetGameObject().SetActive(false);
    GlobalManager& second = GlobalManager::Instance();
    EXPECT_NE(&first, &second);
    EXPECT_TRUE(second.GetGameObject().ActiveSelf());
}

TEST_F(GlobalManagerTest, AnInstancePlacedInASceneIsAdoptedWithoutInit) {
    GlobalManager& placed = engine::GameObject::Create("Placed").AddComponent<GlobalManager>();
    EXPECT_EQ(&GlobalManager::Instance(), &placed);
    EXPECT_EQ(placed.levelData, nullptr);
    EXPECT_FALSE(menus::PlayerCharacter::IsCreated());
}

TEST(GameDataSourceModelTest, ParametersReadAndWriteByType) {
    GameDataSourceModel model;
    model.SetFloatParameter(5, ModifyDataType::None);
    EXPECT_EQ(model.GetFloatParameter(ModifyDataType::None), 0.0f);
    EXPECT_EQ(model.GetFloatParameter(static_cast<ModifyDataType>(28)), 0.0f);
    model.SetFloatParameter(2.5f, ModifyDataType::GoldScale);
    model.SetFloatParameter(7, ModifyDataType::AccCoinDuration);
    EXPECT_EQ(model.GoldScale(), 2.5f);
    EXPECT_EQ(model.GetFloatParameter(ModifyDataType::AccCoinDuration), 7.0f);

    struct Case {
        float value;
        bool decrease;
        bool result;
        float after;
    };
    for (const Case& c :
         {Case{2, true, true, 1}, Case{0, true, false, 0}, Case{2, false, true, 2}}) {
        model.SetFloatParameter(c.value, ModifyDataType::AbilityScale);
        EXPECT_EQ(model.CheckHasAbility(ModifyDataType::AbilityScale, c.decrease), c.result)
            << c.value;
        EXPECT_EQ(model.GetFloatParameter(ModifyDataType::AbilityScale), c.after) << c.value;
    }
}

TEST(GameDataSourceModelTest, ProbabilityBelowAThousandthNeverPassesAndOneAlwaysDoes) {
    GameDataSourceModel model;
    for (int i = 0; i < 200; ++i) {
        model.SetFloatParameter(0.0005f, ModifyDataType::BombCreatePropobility);
        EXPECT_FALSE(model.TestPropobilty(ModifyDataType::BombCreatePropobility));
        model.SetFloatParameter(1, ModifyDataType::BombCreatePropobility);
        EXPECT_TRUE(model.TestPropobilty(ModifyDataType::BombCreatePropobility));
    }
}

// Adds 1 to the score scale each time it is applied.
class AddScore : public app::IDataModifier {
public:
    void Modify(GameDataSourceModel& model) override {
        model.SetScoreScale(model.ScoreScale() + 1);
    }
};

TEST_F(GlobalManagerTest, RefreshStartsFromTheSnapshotAndAppliesEachModifierOnce) {
    GlobalManager& globals = GlobalManager::Instance();
    globals.dataSource.SetScoreScale(3);
    globals.SaveData();  // snapshot: score 3
    globals.dataSource.SetScoreScale(10);
    globals.dataSource.inGamePlay = true;

    auto modifier = std::make_shared<AddScore>();
    globals.AddModifier(modifier);
    globals.AddModifier(modifier);  // already there: applied once
    EXPECT_EQ(globals.dataSource.ScoreScale(), 4.0f);
    EXPECT_FALSE(globals.dataSource.inGamePlay);
    globals.RemoveModifier(modifier);
    EXPECT_EQ(globals.dataSource.ScoreScale(), 3.0f);
}

}  // namespace
