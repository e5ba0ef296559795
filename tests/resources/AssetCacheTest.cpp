#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "resources/AssetBundleManager.h"
#include "resources/ResourceDataManager.h"
#include "resources/ResourceHash.h"

namespace resources::testing {
namespace {

class AssetCacheTest : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        WriteAsset("Config/hello.txt", "hello");
        WriteAsset("Config/tuning.json", R"({"type": "ResourceTestTuning", "speed": 4})");
        EnterPlayMode();
    }
    // Frames until every handle is done (at most 10).
    template <class... H>
    void RunUntilDone(const H&... handles) {
        for (int i = 0; i < 10 && !(handles->isDone && ...); ++i)
            Frame();
    }
    static ResourceData* Record(std::string_view path) {
        return ResourceDataManager::Instance().Find(ResourceHash::FNVHashForPath(path));
    }
};

TEST_F(AssetCacheTest, LoadsBuiltInAssetsUnderAReferenceCount) {
    auto* text = ResourceManager::Load<engine::TextAsset>("Config/hello");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "hello");
    EXPECT_EQ(ResourceManager::Load<engine::TextAsset>(ResourceManager::PathToHash("config/HELLO")),
              text);
    EXPECT_EQ(Record("Config/hello")->RefCount(), 2u);
    ResourceManager::Unload(text);
    EXPECT_EQ(Record("Config/hello")->RefCount(), 1u);
    auto* tuning = ResourceManager::Load<Tuning>("Config/tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->speed, 4);

    EXPECT_EQ(ResourceManager::Load<engine::TextAsset>("Config/missing"), nullptr);
    EXPECT_EQ(Record("Config/missing"), nullptr);
    // A hash never hashed from its path names nothing.
    EXPECT_EQ(ResourceManager::Load<engine::TextAsset>(ResourceHash::FNVHashForPath("Other/x")),
              nullptr);
}

TEST_F(AssetCacheTest, AnAssetOfAnotherTypeIsNotHandedOutAndItsReferenceGoesBack) {
    ASSERT_NE(ResourceManager::Load<engine::DataAsset>("Config/tuning"), nullptr);
    EXPECT_EQ(ResourceManager::TryLoad<engine::Sprite>("Config/tuning"), nullptr);
    EXPECT_EQ(Record("Config/tuning")->RefCount(), 1u);
    // A data subtype is told apart by its class.
    EXPECT_NE(ResourceManager::TryLoad<Tuning>("Config/tuning"), nullptr);
    EXPECT_EQ(Record("Config/tuning")->RefCount(), 2u);
}

TEST_F(AssetCacheTest, AsynchronousLoadsOfOnePathShareOneRequest) {
    auto a = ResourceManager::LoadAsync<engine::TextAsset>("Config/hello");
    auto b = ResourceManager::LoadAsync<engine::TextAsset>("Config/hello");
    EXPECT_FALSE(a->isDone);
    EXPECT_EQ(ResourceDataManager::Instance().Loader().PendingCount(), 1u);
    RunUntilDone(a, b);
    ASSERT_TRUE(a->isDone && b->isDone);
    EXPECT_EQ(a->progress, 1);
    engine::Object* asset = a->TakeAsset();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(a->TakeAsset(), nullptr);  // handed over once
    EXPECT_EQ(b->TakeAsset(), asset);
    EXPECT_EQ(Record("Config/hello")->RefCount(), 2u);

    auto cached = ResourceManager::LoadAsync<engine::TextAsset>("Config/hello");
    EXPECT_TRUE(cached->isDone);
    EXPECT_EQ(cached->TakeAsset(), asset);
    EXPECT_EQ(Record("Config/hello")->RefCount(), 3u);
}

TEST_F(AssetCacheTest, ASynchronousLoadDuringARequestMergesTheCounts) {
    auto handle = ResourceManager::LoadAsync<engine::TextAsset>("Config/hello");
    Frame();  // started
    ASSERT_NE(ResourceManager::Load<engine::TextAsset>("Config/hello"), nullptr);
    RunUntilDone(handle);
    EXPECT_EQ(Record("Config/hello")->RefCount(), 2u);
}

TEST_F(AssetCacheTest, GivenUpHandlesGetNothingAndHoldNoReference) {
    auto cleared = ResourceManager::LoadAsync<engine::TextAsset>("Config/hello");
    auto dropped = ResourceManager::LoadAsync<engine::TextAsset>("Config/hello");
    cleared->Clear();
    dropped.reset();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_FALSE(cleared->isDone);
    EXPECT_EQ(cleared->TakeAsset(), nullptr);
    ASSERT_NE(Record("Config/hello"), nullptr);
    EXPECT_EQ(Record("Config/hello")->RefCount(), 0u);  // cached, unreferenced
}

TEST_F(AssetCacheTest, AHandleLetGoWhileHoldingItsAssetGivesTheReferenceBack) {
    auto cleared = ResourceManager::LoadAsync<engine::TextAsset>("Config/hello");
    auto dropped = ResourceManager::LoadAsync<engine::TextAsset>("Config/hello");
    RunUntilDone(cleared, dropped);
    EXPECT_EQ(Record("Config/hello")->RefCount(), 2u);
    cleared->Clear();
    EXPECT_TRUE(cleared->isInterrupt);
    dropped.reset();
    EXPECT_EQ(Record("Config/hello")->RefCount(), 0u);
}

TEST_F(AssetCacheTest, TheSweepDropsUnreferencedRecordsAndTheEngineReleasesTheirAssets) {
    auto* text = ResourceManager::Load<engine::TextAsset>("Config/hello");
    ASSERT_NE(ResourceManager::Load<engine::TextAsset>("Config/tuning"), nullptr);
    ResourceManager::Unload(text);
    ResourceManager::UnloadUnusedAssets();
    EXPECT_EQ(Record("Config/hello"), nullptr);
    EXPECT_FALSE(engine::Assets::IsLoaded("Config/hello", engine::AssetKind::Text));
    EXPECT_NE(Record("Config/tuning"), nullptr);
    EXPECT_TRUE(engine::Assets::IsLoaded("Config/tuning", engine::AssetKind::Text));
    ASSERT_NE(ResourceManager::Load<engine::TextAsset>("Config/hello"), nullptr);
    EXPECT_EQ(Record("Config/hello")->RefCount(), 1u);
}

TEST_F(AssetCacheTest, AMissingPathEndsDoneWithNothing) {
    auto handle = ResourceManager::LoadAsync<engine::TextAsset>("Config/missing");
    RunUntilDone(handle);
    EXPECT_TRUE(handle->isDone);
    EXPECT_EQ(handle->TakeAsset(), nullptr);
    EXPECT_EQ(Record("Config/missing"), nullptr);
}

TEST_F(AssetCacheTest, AnAbortedLoadEndsItsHandlesDoneWithNothing) {
    auto handle = std::make_shared<ResourceLoadHandle>();
    ResourceLoadRequest request(ResourceManager::PathToHash("Config/hello"),
                                engine::AssetKind::Text, 1);
    request.AddLoadHandle(handle);
    ASSERT_TRUE(request.TryLoad());
    request.Abort();
    EXPECT_TRUE(handle->isDone);
    EXPECT_EQ(handle->TakeAsset(), nullptr);
}

// Bundle 1 needs bundle 2; "Res/word" lives in 1, whose file may be missing.
class BundleAssetCacheTest : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        BundleManager::BundleMainfest m;
        std::vector<BundleManager::BundleState> states{State("1"), State("2")};
        m.AddBundleState(&states);
        m.AddPathToBundle("Res/word", "1");
        m.AddBundleDepend("1", "2");
        WriteManifest(m);
        WriteBundle(1, {{"word.txt", "from the bundle"}});
        WriteBundle(2, {{"other.txt", "other"}});
        EnterPlayMode();
    }
};

TEST_F(BundleAssetCacheTest, BundleAssetsLoadFromTheirBundleWhichThenWaitsToUnload) {
    auto* word = ResourceManager::Load<engine::TextAsset>("Res/word");
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->Text(), "from the bundle");
    auto& bundles = AssetBundleManager::Instance();
    EXPECT_EQ(bundles.Find(1)->RefCount(), 0u);
    EXPECT_EQ(bundles.Find(2)->RefCount(), 0u);
    EXPECT_EQ(bundles.CacheQueue().size(), 1u);

    auto handle = ResourceManager::LoadAsync<engine::TextAsset>("Res/word");
    EXPECT_TRUE(handle->isDone);  // cached
}

TEST_F(BundleAssetCacheTest, AnAsynchronousLoadWithoutItsBundleFileGivesEverythingBack) {
    std::filesystem::remove(assets_.Path() / "res" / "1.assetbundle");
    auto handle = ResourceManager::LoadAsync<engine::TextAsset>("Res/word");
    for (int i = 0; i < 5 && !handle->isDone; ++i)
        Frame();
    EXPECT_TRUE(handle->isDone);
    EXPECT_EQ(handle->TakeAsset(), nullptr);
    auto& bundles = AssetBundleManager::Instance();
    EXPECT_EQ(bundles.Find(1)->RefCount(), 0u);
    EXPECT_EQ(bundles.Find(2)->RefCount(), 0u);
}

TEST_F(BundleAssetCacheTest, AnAsynchronousBundleLoadHoldsTheBundleOnlyWhileItRuns) {
    auto handle = ResourceManager::LoadAsync<engine::TextAsset>("Res/word");
    Frame();
    auto& bundles = AssetBundleManager::Instance();
    EXPECT_EQ(bundles.Find(1)->RefCount(), 1u);
    for (int i = 0; i < 5 && !handle->isDone; ++i)
        Frame();
    auto* word = dynamic_cast<engine::TextAsset*>(handle->TakeAsset());
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->Text(), "from the bundle");
    EXPECT_EQ(bundles.Find(1)->RefCount(), 0u);
    // The sweep spares the bundle of a cached asset.
    ResourceManager::UnloadUnusedAssets();
    EXPECT_NE(engine::AssetBundle::FindLoaded("res/1"), nullptr);
    ResourceManager::Unload(word);
    ResourceManager::UnloadUnusedAssets();
    EXPECT_EQ(engine::AssetBundle::FindLoaded("res/1"), nullptr);
}

}  // namespace
}  // namespace resources::testing
