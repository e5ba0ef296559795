#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "engine/assets/AssetBundle.h"
#include "resources/AssetBundleManager.h"
#include "resources/ResourceDataManager.h"
#include "resources/ResourceHash.h"

namespace resources::testing {
namespace {

using BundleManager::BundleMainfest;

// Bundle 1 ("B") needs 2 ("C") and 3 ("D"); "Res/b" lives in 1, "Res/c" in 2. Bundle 40 is
// loaded at start.
class AssetBundleCacheTest : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        BundleMainfest m;
        std::vector<BundleManager::BundleState> states;
        for (int id = 1; id <= 25; ++id) {
            states.push_back(State(std::to_string(id)));
            WriteBundle(id, {{"a" + std::to_string(id) + ".txt", "text " + std::to_string(id)}});
            m.AddPathToBundle("Res/a" + std::to_string(id), std::to_string(id));
        }
        states.push_back(State("30", LoadState::NerverUnload));
        WriteBundle(30, {{"kept.txt", "kept"}});
        states.push_back(State("40", LoadState::Preload));
        WriteBundle(40, {{"start.txt", "start"}});
        m.AddBundleState(&states);
        m.AddBundleDepend("1", "2");
        m.AddBundleDepend("1", "3");
        m.AddPathToBundle("Res/kept", "30");
        WriteManifest(m);
        EnterPlayMode();
    }

    static uint64_t H(int id) { return ResourceHash::FNVHashForPath("Res/a" + std::to_string(id)); }
    static uint64_t Refs(int id) {
        AssetBundleData* d = AssetBundleManager::Instance().Find(id);
        return d ? d->RefCount() : 999;
    }
    static bool Loaded(int id) {
        return engine::AssetBundle::FindLoaded("res/" + std::to_string(id)) != nullptr;
    }
    std::vector<int> Queue() {
        const auto& q = AssetBundleManager::Instance().CacheQueue();
        return std::vector<int>(q.begin(), q.end());
    }
};

TEST_F(AssetBundleCacheTest, ABundleIsTakenWithItsDependenciesAndOnlyItIsQueued) {
    auto& bundles = AssetBundleManager::Instance();
    engine::AssetBundle* b = bundles.Load(H(1));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Name(), "res/1");
    EXPECT_EQ(Refs(1), 1u);
    EXPECT_EQ(Refs(2), 1u);
    EXPECT_EQ(Refs(3), 1u);
    bundles.Unload(H(1));
    EXPECT_EQ(Refs(1), 0u);
    EXPECT_EQ(Refs(2), 0u);
    EXPECT_EQ(Refs(3), 0u);
    EXPECT_EQ(Queue(), (std::vector<int>{1}));
    EXPECT_EQ(bundles.Load(ResourceHash::FNVHashForPath("Res/none")), nullptr);
}

TEST_F(AssetBundleCacheTest, AQueuedBundleUnloadsAfterMoreThanItsIdleTimeAtTheHead) {
    auto& bundles = AssetBundleManager::Instance();
    bundles.Load(H(1));
    bundles.Unload(H(1));
    AdvanceMs(10000);
    Frame();
    EXPECT_TRUE(Loaded(1));
    AdvanceMs(1);
    Frame();
    EXPECT_FALSE(Loaded(1));
    EXPECT_EQ(bundles.Find(1), nullptr);
    EXPECT_TRUE(Queue().empty());
    EXPECT_TRUE(Loaded(2));  // dependencies wait for a sweep
}

TEST_F(AssetBundleCacheTest, ABundleTakenAgainLeavesTheQueueAtItsTurnAndStays) {
    auto& bundles = AssetBundleManager::Instance();
    bundles.Load(H(4));
    bundles.Unload(H(4));
    bundles.Load(H(4));
    AdvanceMs(20000);
    Frame();
    EXPECT_TRUE(Queue().empty());
    EXPECT_TRUE(Loaded(4));
    EXPECT_EQ(Refs(4), 1u);
}

TEST_F(AssetBundleCacheTest, ATwentyFirstQueuedBundleUnloadsTheHeadAtOnce) {
    auto& bundles = AssetBundleManager::Instance();
    for (int id = 4; id <= 24; ++id) {
        bundles.Load(H(id));
        bundles.Unload(H(id));
    }
    const auto queue = Queue();
    ASSERT_EQ(queue.size(), 20u);
    EXPECT_EQ(queue.front(), 5);
    EXPECT_EQ(queue.back(), 24);
    EXPECT_FALSE(Loaded(4));
    EXPECT_TRUE(Loaded(5));
}

TEST_F(AssetBundleCacheTest, TheSweepSparesBundlesOfCachedAssetsAndThoseThatMayNotUnload) {
    auto& bundles = AssetBundleManager::Instance();
    for (int id : {4, 5}) {
        bundles.Load(H(id));
        bundles.Unload(H(id));
    }
    bundles.Load(ResourceHash::FNVHashForPath("Res/kept"));
    bundles.Unload(ResourceHash::FNVHashForPath("Res/kept"));
    EXPECT_TRUE(Queue() == (std::vector<int>{4, 5}));  // the kept bundle is never queued
    bundles.UnloadUnusedAssets({H(5)});
    EXPECT_FALSE(Loaded(4));
    EXPECT_TRUE(Loaded(5));
    EXPECT_EQ(Refs(5), 0u);
    EXPECT_TRUE(Loaded(30));
    EXPECT_EQ(Refs(40), 1u);  // the preload bundle keeps its reference from the start
}

TEST_F(AssetBundleCacheTest, ReleasesAfterAReloadChangeNothing) {
    auto& bundles = AssetBundleManager::Instance();
    bundles.Load(H(4));
    bundles.ReloadAssetBundle();
    EXPECT_FALSE(Loaded(4));
    bundles.Unload(H(4));
    EXPECT_EQ(bundles.Find(4), nullptr);
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(Refs(40), 1u);  // loaded again with the preload list
}

TEST_F(AssetBundleCacheTest, RecordsOfMissingBundlesAndFreshReleases) {
    AssetBundleData fresh(77);
    fresh.Release();
    EXPECT_TRUE(fresh.IsRefZero());
    EXPECT_FALSE(fresh.Load());  // not in the manifest
    EXPECT_TRUE(fresh.IsUnloadableFlag());

    std::filesystem::remove(assets_.Path() / "res" / "6.assetbundle");
    auto& bundles = AssetBundleManager::Instance();
    EXPECT_EQ(bundles.Load(H(6)), nullptr);
    EXPECT_EQ(Refs(6), 1u);  // the record is kept, and referenced, even without its file
}

TEST_F(AssetBundleCacheTest, TheFacadeLoadsAndReleasesBundlesByPath) {
    EXPECT_EQ(ResourceManager::LoadAssetBundle(""), nullptr);
    EXPECT_TRUE(ResourceManager::IsBundleExist("res/A1"));
    EXPECT_FALSE(ResourceManager::IsBundleExist("Res/none"));
    ASSERT_NE(ResourceManager::LoadAssetBundle("Res/a1"), nullptr);
    EXPECT_EQ(Refs(2), 1u);
    ResourceManager::UnloadAssetBundle("Res/a1");
    EXPECT_EQ(Refs(1), 0u);
    ResourceManager::ReloadAssetBundle();
    EXPECT_FALSE(Loaded(1));
}

class AssetBundleFacadeTest : public ResourceFixture {};

TEST_F(AssetBundleFacadeTest, AnEmptyPathMakesNoManager) {
    EnterPlayMode();
    EXPECT_EQ(ResourceManager::LoadAssetBundle(""), nullptr);
    ResourceManager::UnloadAssetBundle("");
    EXPECT_FALSE(AssetBundleManager::HasInstance());
    EXPECT_FALSE(ResourceDataManager::HasInstance());
}

}  // namespace
}  // namespace resources::testing
