/*
 * Spawns and despawns two small prefabs through ResourceManager and checks what the pools behind
 * it do with the copies. A copy given back is parked under its asset's pool and handed out again
 * by a later synchronous spawn, or destroyed when no pool knows it. Tests observe this through the
 * manager's total of idle copies and through single pools looked up by path hash. Synchronous
 * spawns answer at once, while asynchronous ones need frames to pass before their handles finish.
 */
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "resources/ResourceHash.h"
#include "resources/ResourcePoolManager.h"

namespace resources::testing {
namespace {

class ResourcePoolTest : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        // Coin's position is the base of the far-away coordinates expected of an invisible copy.
        WriteAsset("Prefabs/Coin.json",
                   R"({"name": "Coin", "transform": {"position": [1, 2, 3]}})");
        WriteAsset("Prefabs/Gem.json", R"({"name": "Gem"})");
        EnterPlayMode();
    }
    static ResourcePoolManager& Pools() { return ResourcePoolManager::Instance(); }
    // Yields null when no pool is filed under the path's hash, which some tests check for. The
    // path is the one given to Spawn, without the .json ending.
    static ResourcePool* Pool(std::string_view path) {
        return Pools().Find(ResourceHash::FNVHashForPath(path));
    }
};

TEST_F(ResourcePoolTest, AParkedCopyComesBackAtTheActiveScenesRootAndActive) {
    engine::GameObject* coin = ResourceManager::Spawn("Prefabs/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Name(), "Coin");
    ResourceManager::Despawn(coin, DespawnType::Inactive);
    EXPECT_FALSE(coin->ActiveInHierarchy());
    EXPECT_EQ(Pools().DespawnCount(), 1);
    // Getting the same pointer back proves reuse, and the idle count falls from 1 to 0 with it.
    EXPECT_EQ(ResourceManager::Spawn("Prefabs/Coin"), coin);
    EXPECT_EQ(coin->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(coin->ActiveInHierarchy());
    EXPECT_EQ(&coin->GetScene(), &engine::SceneManager::Get().ActiveScene());
    EXPECT_EQ(Pools().DespawnCount(), 0);
}

// Reuse is a queue: with a parked before b, a last-in-first-out list would return b first. The two
// despawn types share that queue, and RefCount ends at 2 because both copies are out again.
TEST_F(ResourcePoolTest, ParkedCopiesAreReusedFirstParkedFirst) {
    engine::GameObject* a = ResourceManager::Spawn("Prefabs/Coin");
    engine::GameObject* b = ResourceManager::Spawn("Prefabs/Coin");
    ResourceManager::Despawn(a, DespawnType::Inactive);
    ResourceManager::Despawn(b, DespawnType::Invisible);
    EXPECT_EQ(ResourceManager::Spawn("Prefabs/Coin"), a);
    EXPECT_EQ(ResourceManager::Spawn("Prefabs/Coin"), b);
    EXPECT_EQ(Pool("Prefabs/Coin")->RefCount(), 2u);
}

TEST_F(ResourcePoolTest, AnInvisibleCopySitsFarAwayByItsOwnLocalPosition) {
    engine::GameObject* coin = ResourceManager::Spawn("Prefabs/Coin");
    ResourceManager::Despawn(coin, DespawnType::Invisible);
    EXPECT_TRUE(coin->ActiveInHierarchy());
    const engine::Vector3 p = coin->GetTransform().Position();
    // The copy's local (1, 2, 3) is added to its holder's place: 1 - 6666 = -6665, 2 - 88888 =
    // -88886 and 3 - 6666 = -6663. It stays active, so distance alone hides it.
    EXPECT_FLOAT_EQ(p.x, -6665);
    EXPECT_FLOAT_EQ(p.y, -88886);
    EXPECT_FLOAT_EQ(p.z, -6663);
    // Taken again, it keeps the holder's place until the caller moves it.
    ResourceManager::Spawn("Prefabs/Coin");
    EXPECT_FLOAT_EQ(coin->GetTransform().Position().y, -88886);
}

TEST_F(ResourcePoolTest, AParkedCopyDestroyedMeanwhileIsNeverHandedOut) {
    engine::GameObject* coin = ResourceManager::Spawn("Prefabs/Coin");
    ResourceManager::Despawn(coin, DespawnType::Inactive);
    // DestroyImmediate kills the copy while the pool still lists it. The next Spawn has to drop
    // that dead entry and make a new copy, which leaves both idle counts at 0.
    engine::Lifecycle::DestroyImmediate(*coin);
    engine::GameObject* fresh = ResourceManager::Spawn("Prefabs/Coin");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_EQ(Pools().DespawnCount(), 0);
    EXPECT_EQ(Pool("Prefabs/Coin")->GetObjectCount(), 0);
}

TEST_F(ResourcePoolTest, ObjectsThePoolsDidNotHandOutAreDestroyed) {
    engine::GameObject& stray = engine::GameObject::Create("Stray");
    // The Ref turns false once its object is destroyed, so it can be tested where the raw pointer
    // could not. A frame passes before the check.
    engine::Ref<engine::GameObject> watch(stray);
    ResourceManager::Despawn(&stray, DespawnType::Inactive);
    Frame();
    EXPECT_FALSE(watch);
}

TEST_F(ResourcePoolTest, AFullPoolListEmptiesTheLeastRecentlyGivenBackPool) {
    // The two passes sit on either side of the limit. With the gem, 1023 idle coins make 1024
    // parked copies, which is still allowed, and 1024 coins make 1025, which is one too many.
    for (int idle : {1023, 1024}) {
        SCOPED_TRACE(idle);
        // Drops the pools of the previous pass, so the counts start again from zero.
        ResourceManager::ClearAssets();
        engine::GameObject* gem = ResourceManager::Spawn("Prefabs/Gem");
        std::vector<engine::GameObject*> coins;
        // One coin more than will be parked, so that one is still out to trigger the check at the
        // end.
        for (int i = 0; i < idle + 1; ++i)
            coins.push_back(ResourceManager::Spawn("Prefabs/Coin"));
        ResourceManager::Despawn(gem, DespawnType::Inactive);  // least recently given back
        for (int i = 0; i < idle; ++i)
            ResourceManager::Despawn(coins[static_cast<size_t>(i)], DespawnType::Inactive);
        ASSERT_EQ(Pools().DespawnCount(), idle + 1);
        ResourceManager::Despawn(coins.back(), DespawnType::Destroy);  // checks before it adds
        // For 1024 coins the total goes from 1025 to 1024 as the gem is emptied out. For 1023 it
        // stays at 1024, since the last coin is destroyed and never joins the idle copies.
        const bool emptied = idle + 1 > 1024;
        EXPECT_EQ(Pool("Prefabs/Gem")->GetObjectCount(), emptied ? 0 : 1);
        EXPECT_EQ(Pools().DespawnCount(), emptied ? idle : idle + 1);
        EXPECT_NE(Pool("Prefabs/Gem")->asset(), nullptr);  // the pool keeps its template
    }
}

TEST_F(ResourcePoolTest, AsynchronousSpawnsShareOneRequestAndMakeNewCopies) {
    engine::GameObject* parked = ResourceManager::Spawn("Prefabs/Coin");
    ResourceManager::Despawn(parked, DespawnType::Inactive);
    auto a = ResourceManager::SpawnAsync("Prefabs/Coin");
    auto b = ResourceManager::SpawnAsync("Prefabs/Coin");
    // Cleared before any frame runs, so this handle must end without a copy and must not add to
    // the pool's RefCount.
    auto cleared = ResourceManager::SpawnAsync("Prefabs/Coin");
    cleared->Clear();
    // The frame limit turns a request that never finishes into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 10 && !(a->isDone && b->isDone); ++i)
        Frame();
    ASSERT_TRUE(a->isDone && b->isDone);
    EXPECT_TRUE(a->success && b->success);
    EXPECT_FALSE(cleared->success);
    EXPECT_EQ(cleared->TakeGameObject(), nullptr);
    engine::GameObject* first = a->TakeGameObject();
    engine::GameObject* second = b->TakeGameObject();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, parked);
    EXPECT_NE(second, parked);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->InstanceId(), a->spawnID);
    // Two copies were delivered, so two are counted as out. The parked coin was not used and
    // remains the single idle one.
    EXPECT_EQ(Pool("Prefabs/Coin")->RefCount(), 2u);
    EXPECT_EQ(Pool("Prefabs/Coin")->GetObjectCount(), 1);  // the new pool merged in
    // Both copies are tracked: given back, they park.
    ResourceManager::Despawn(first, DespawnType::Inactive);
    EXPECT_EQ(Pools().DespawnCount(), 2);
}

// The handle still reaches isDone, so a caller that waits for it does not hang; only success tells
// the failure. No pool is left behind for the path.
TEST_F(ResourcePoolTest, AnAsynchronousSpawnOfNoTemplateFailsEveryHandle) {
    auto handle = ResourceManager::SpawnAsync("Prefabs/Missing");
    for (int i = 0; i < 10 && !handle->isDone; ++i)
        Frame();
    EXPECT_TRUE(handle->isDone);
    EXPECT_FALSE(handle->success);
    EXPECT_EQ(ResourceManager::Spawn("Prefabs/Missing"), nullptr);
    EXPECT_EQ(Pool("Prefabs/Missing"), nullptr);
}

TEST_F(ResourcePoolTest, AnAbortedSpawnEndsItsHandlesWithoutACopy) {
    auto handle = std::make_shared<ResourceSpawnHandle>();
    ResourceSpawnRequest request(ResourceManager::PathToHash("Prefabs/Coin"), 1);
    request.AddSpawnHandle(handle);
    // The request is driven by hand here, so it can be aborted between its start and its
    // completion.
    ASSERT_TRUE(request.TryLoad());
    request.Abort();
    EXPECT_TRUE(handle->isDone);
    EXPECT_FALSE(handle->success);
    EXPECT_EQ(handle->TakeGameObject(), nullptr);
}

TEST_F(ResourcePoolTest, ClearingKeepsOrRemovesPoolsWithCopiesOut) {
    engine::GameObject* out = ResourceManager::Spawn("Prefabs/Coin");
    engine::GameObject* idle = ResourceManager::Spawn("Prefabs/Gem");
    ResourceManager::Despawn(idle, DespawnType::Inactive);
    // Removes pools with no copies out: Gem goes along with its parked copy, while Coin stays
    // because one is in use. ClearAssets below removes Coin's pool too.
    ResourceManager::UnloadUnusedAssets();
    EXPECT_NE(Pool("Prefabs/Coin"), nullptr);
    EXPECT_EQ(Pool("Prefabs/Gem"), nullptr);
    EXPECT_EQ(Pools().DespawnCount(), 0);
    ResourceManager::ClearAssets();
    EXPECT_EQ(Pool("Prefabs/Coin"), nullptr);
    engine::Ref<engine::GameObject> watch(out);
    ResourceManager::Despawn(out, DespawnType::Inactive);
    Frame();
    EXPECT_FALSE(watch);  // its pool is gone: destroyed
}

}  // namespace
}  // namespace resources::testing
