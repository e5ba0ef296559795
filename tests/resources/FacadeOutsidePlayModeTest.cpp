/*
 * Exercises the ResourceManager facade while no frame has run, so IsPlaying is still false. SetUp
 * puts plain assets, a manifest and a matching bundle on disk, and the tests then load, spawn and
 * unload through the same calls a running game would use. Asynchronous calls must come back
 * already finished, and unloading or despawning must act immediately, because nothing here ticks
 * frames. TearDown checks after each test that none of the three managers came into being.
 */
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "engine/runtime/Application.h"
#include "resources/AssetBundleManager.h"
#include "resources/ResourceDataManager.h"
#include "resources/ResourcePoolManager.h"
#include "resources/ResourceUpdater.h"

namespace resources::testing {
namespace {

// Before the first frame every call goes straight to the engine and no manager is made.
class FacadeOutsidePlayModeTest : public ResourceFixture {
protected:
    // No Frame call may be added here or in the tests: the first frame switches play mode on and
    // the facade would take its other route. The manifest has to be on disk before LoadMainfest
    // reads it.
    void SetUp() override {
        ResourceFixture::SetUp();
        WriteAsset("Config/hello.txt", "hello");
        WriteAsset("Prefabs/Coin.json", R"({"name": "Coin"})");
        BundleManager::BundleMainfest m;
        std::vector<BundleManager::BundleState> states{State("1")};
        m.AddBundleState(&states);
        // Res/word is listed in the manifest and its bundle file exists, so when IsBundleExist
        // answers false below, the cause is the mode and not a missing file.
        m.AddPathToBundle("Res/word", "1");
        WriteManifest(m);
        WriteBundle(1, {{"word.txt", "from the bundle"}});
        ResourceMainfest::LoadMainfest();
        ASSERT_FALSE(engine::Application::IsPlaying());
    }
    void TearDown() override {
        // These checks come before the base TearDown because that one resets the library, after
        // which they would prove nothing about the test.
        EXPECT_FALSE(ResourceDataManager::HasInstance());
        EXPECT_FALSE(AssetBundleManager::HasInstance());
        EXPECT_FALSE(ResourcePoolManager::HasInstance());
        ResourceFixture::TearDown();
    }
};

TEST_F(FacadeOutsidePlayModeTest, LoadsComeFromTheEnginesOwnResources) {
    auto* text = ResourceManager::Load<engine::TextAsset>("Config/hello");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(ResourceManager::Load<engine::TextAsset>(ResourceManager::PathToHash("Config/hello")),
              text);
    EXPECT_EQ(ResourceManager::TryLoad<engine::Sprite>("Config/hello"), nullptr);
    EXPECT_EQ(ResourceManager::Load<engine::TextAsset>("Config/missing"), nullptr);
    // A bundle resource is no bundle resource here: its path is remembered like any other.
    const uint64_t word = ResourceManager::PathToHash("Res/word");
    EXPECT_EQ(ResourceManager::HashToPath(word), "Res/word");
    EXPECT_FALSE(ResourceManager::IsBundleExist("Res/word"));
    EXPECT_EQ(ResourceManager::LoadAssetBundle("Res/word"), nullptr);
    ResourceManager::UnloadAssetBundle("Res/word");
    ResourceManager::ReloadAssetBundle();

    auto handle = ResourceManager::LoadAsync<engine::TextAsset>("Config/hello");
    EXPECT_TRUE(handle->isDone);
    EXPECT_EQ(handle->progress, 1);
    EXPECT_EQ(handle->TakeAsset(), text);
    // This hash was never produced by PathToHash here, so no path is known for it. The handle
    // still finishes with progress 1 and a null asset, so a caller waiting on isDone does not
    // hang.
    auto missing = ResourceManager::LoadAsync<engine::TextAsset>(uint64_t{12345});
    EXPECT_TRUE(missing->isDone);
    EXPECT_EQ(missing->progress, 1);
    EXPECT_EQ(missing->TakeAsset(), nullptr);
}

TEST_F(FacadeOutsidePlayModeTest, UnloadDestroysAssetsAtOnceAndLeavesSceneObjects) {
    auto* text = ResourceManager::Load<engine::TextAsset>("Config/hello");
    engine::Ref<engine::TextAsset> watch(text);
    ResourceManager::Unload(text);
    EXPECT_FALSE(watch);
    EXPECT_FALSE(engine::Assets::IsLoaded("Config/hello", engine::AssetKind::Text));
    engine::GameObject& object = engine::GameObject::Create("Kept");
    ResourceManager::Unload(&object);
    EXPECT_TRUE(object.IsAlive());
    // No result is checked for these two calls; they must simply work without managers, which
    // TearDown confirms were not created.
    ResourceManager::UnloadUnusedAssets();
    ResourceManager::ClearAssets();
}

TEST_F(FacadeOutsidePlayModeTest, SpawnsAreNewCopiesAndDespawnDestroysAtOnce) {
    engine::GameObject* coin = ResourceManager::Spawn("Prefabs/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Name(), "Coin");
    EXPECT_EQ(ResourceManager::Spawn(ResourceManager::PathToHash("Prefabs/Missing")), nullptr);
    auto handle = ResourceManager::SpawnAsync("Prefabs/Coin");
    EXPECT_TRUE(handle->isDone);
    EXPECT_EQ(handle->progress, 1);
    EXPECT_TRUE(handle->success);
    engine::GameObject* second = handle->TakeGameObject();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, coin);
    engine::Ref<engine::GameObject> watch(coin);
    // In play mode Inactive keeps the copy for a later Spawn. Here there is no pool to keep it, so
    // the object is gone when the call returns.
    ResourceManager::Despawn(coin, DespawnType::Inactive);
    EXPECT_FALSE(watch);
    EXPECT_FALSE(ResourceUpdater::RegisteredSteps().size());
}

}  // namespace
}  // namespace resources::testing
