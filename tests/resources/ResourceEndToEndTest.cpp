/*
 * Takes resources through the whole chain: source files are built into bundles and a manifest,
 * then loaded, spawned, released and finally unloaded from memory. SetUp runs the real build step,
 * so the tests depend on the builder and the loader agreeing on ids, paths and file layout. The
 * first test inspects the build result and the manifest tables; the second enters play mode and
 * follows assets and pooled copies until their bundles are gone. Time moves only by AdvanceMs,
 * which makes the idle period repeatable.
 */
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "engine/assets/AssetBundle.h"
#include "resources/AssetBundleManager.h"
#include "resources/ResourceBundleBuilder.h"
#include "resources/ResourceHash.h"
#include "resources/ResourcePoolManager.h"

namespace resources::testing {
namespace {

// The build step writes bundles of a source folder into the assets folder; the game then
// loads and spawns from them.
class ResourceEndToEndTest : public ResourceFixture {
protected:
    // The base SetUp comes first because WriteAll needs the assets folder it prepares. A failed
    // build stops the test here with the builder's own message, before built_ is filled.
    void SetUp() override {
        ResourceFixture::SetUp();
        Write("Config/hello.txt", "hello from a bundle");
        Write("Config/tuning.json", R"({"type": "ResourceTestTuning", "speed": 9})");
        Write("Prefabs/Coin.json", R"({"name": "Coin", "children": [{"name": "Shine"}]})");
        Write("Sprites/dot.png", DotPng());
        std::string error;
        auto built = ResourceBundleBuilder::WriteAll(source_.Path(), assets_.Path(), error);
        ASSERT_TRUE(built) << error;
        built_ = *built;
    }
    void Write(const std::string& relative, const std::string& bytes) {
        const auto path = source_.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        // Binary mode matters for the image: text mode on Windows would turn its 0x0A bytes into
        // two bytes each. The temporary stream closes at the end of the statement, so the file is
        // complete before the build reads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A PNG header of a 2 x 3 image (enough for a whole-image sprite).
    static std::string DotPng() {
        const unsigned char b[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0,
                                   0,    13,  'I', 'H', 'D',  'R',  0,    0,    0, 2,
                                   0,    0,   0,   3,   8,    6,    0,    0,    0};
        // The size is passed explicitly because the data contains zero bytes, at which a plain C
        // string would end.
        return std::string(reinterpret_cast<const char*>(b), sizeof b);
    }

    engine::testing::TempFolder source_;
    std::vector<ResourceBundleBuilder::Built> built_;
};

TEST_F(ResourceEndToEndTest, TheBuildStepNumbersFoldersAndNamesEveryAsset) {
    ASSERT_EQ(built_.size(), 3u);
    // Ids count from 1 in folder name order: Config is 1, Prefabs 2 and Sprites 3. The bundle
    // paths and lookups below rely on that numbering.
    EXPECT_EQ(built_[0].id, 1);
    EXPECT_EQ(built_[0].folder, "Config");
    EXPECT_EQ(built_[0].paths, (std::vector<std::string>{"Config/hello", "Config/tuning"}));
    EXPECT_EQ(built_[2].folder, "Sprites");
    EXPECT_TRUE(std::filesystem::exists(assets_.Path() / "res" / "3.assetbundle"));
    ResourceMainfest::ReloadMainfest();
    EXPECT_EQ(ResourceMainfest::GetBundleID(ResourceHash::FNVHashForPath("Prefabs/Coin")), 2);
    EXPECT_EQ(ResourceMainfest::GetPathName(ResourceHash::FNVHashForPath("Sprites/dot")), "dot");
    EXPECT_TRUE(ResourceMainfest::GetBundleState(1).canunload);
    EXPECT_FALSE(ResourceMainfest::GetBundleState(1).exportPath);
}

TEST_F(ResourceEndToEndTest, AssetsAndCopiesComeFromTheBundlesAndTheSweepUnloadsThem) {
    EnterPlayMode();
    auto* hello = ResourceManager::Load<engine::TextAsset>("Config/hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->Text(), "hello from a bundle");
    EXPECT_EQ(hello->Path(), "res/1/hello");  // from bundle 1
    auto* tuning = ResourceManager::Load<Tuning>("Config/tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->speed, 9);
    auto* dot = ResourceManager::Load<engine::Sprite>("Sprites/dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->rect.width, 2);

    // Both spawns are asked for before any frame runs, so they wait on the same template together,
    // yet each must deliver a copy of its own.
    auto a = ResourceManager::SpawnAsync("Prefabs/Coin");
    auto b = ResourceManager::SpawnAsync("Prefabs/Coin");
    for (int i = 0; i < 10 && !(a->isDone && b->isDone); ++i)
        Frame();
    ASSERT_TRUE(a->success && b->success);
    engine::GameObject* first = a->TakeGameObject();
    engine::GameObject* second = b->TakeGameObject();
    EXPECT_EQ(first->Name(), "Coin");
    EXPECT_EQ(first->GetTransform().ChildCount(), 1);
    ResourceManager::Despawn(first, DespawnType::Inactive);
    ResourceManager::Despawn(second, DespawnType::Inactive);
    // Copies despawned as Inactive come back in the order they were put away: first, then second.
    EXPECT_EQ(ResourceManager::Spawn("Prefabs/Coin"), first);
    EXPECT_EQ(ResourceManager::Spawn("Prefabs/Coin"), second);
    // Destroying both leaves no live or pooled copy of Coin, which precedes the checks below that
    // bundle 2 and the pool entry are gone.
    ResourceManager::Despawn(first, DespawnType::Destroy);
    ResourceManager::Despawn(second, DespawnType::Destroy);

    // The casts give the list one element type, as the three pointers have different types.
    for (engine::Object* asset :
         {static_cast<engine::Object*>(hello), static_cast<engine::Object*>(tuning),
          static_cast<engine::Object*>(dot)})
        ResourceManager::Unload(asset);
    EXPECT_NE(engine::AssetBundle::FindLoaded("res/1"), nullptr);  // waiting, idle
    // The bundle is still loaded after its last asset is released. It takes this much idle time
    // and a further frame, in which the sweep runs, to unload it.
    AdvanceMs(10001);
    Frame();
    EXPECT_EQ(engine::AssetBundle::FindLoaded("res/1"), nullptr);
    // Asks for the cleanup directly, so bundles 2 and 3 must be gone on return, with no further
    // frame.
    ResourceManager::UnloadUnusedAssets();
    EXPECT_EQ(engine::AssetBundle::FindLoaded("res/2"), nullptr);
    EXPECT_EQ(engine::AssetBundle::FindLoaded("res/3"), nullptr);
    EXPECT_EQ(ResourcePoolManager::Instance().Find(ResourceHash::FNVHashForPath("Prefabs/Coin")),
              nullptr);
    // Checked last so that it covers the unloading as well as the loads.
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

}  // namespace
}  // namespace resources::testing
