/*
 * Routes asset, bundle and spawn requests by play mode. Loads and spawns come in two overloads: in
 * play mode the path one hashes its path and passes it to the hash one, which uses the managers,
 * while outside play the hash one looks up its path and passes it to the path one, which uses the
 * engine. So a request crosses over at most once. Bundle calls do nothing outside play. Cleanup
 * runs from the pools down to the engine, because each layer holds references into the next.
 */
#include "resources/ResourceManager.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Assets.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/Instantiate.h"
#include "resources/AssetBundleManager.h"
#include "resources/PathTool.h"
#include "resources/ResourceDataManager.h"
#include "resources/ResourceHash.h"
#include "resources/ResourceMainfest.h"
#include "resources/ResourcePoolManager.h"
#include "resources/ResourceTimeControl.h"
#include "resources/ResourceUpdater.h"

namespace resources {

namespace {

bool Playing() {
    return engine::Application::IsPlaying();
}

// The managers' frame steps need a live updater; one lost to a reset or a stray Destroy is
// made again here.
void KeepUpdater() {
    ResourceUpdater::Instance();
}

// The kind alone picks the loader, so the caller still has to check the type of the result. A
// value that matches no case gives nullptr.
engine::Object* LoadBuiltIn(std::string_view path, engine::AssetKind kind) {
    switch (kind) {
        case engine::AssetKind::Text:
            return engine::Assets::LoadText(path);
        case engine::AssetKind::Sprite:
            return engine::Assets::LoadSprite(path);
        case engine::AssetKind::Data:
            return engine::Assets::LoadData(path);
        case engine::AssetKind::Template:
            return engine::Assets::LoadTemplate(path);
    }
    return nullptr;
}

}  // namespace

// Outside play the manifest is not read, but the hash is still made through it, which is what lets
// HashToPath find the path later.
uint64_t ResourceManager::PathToHash(std::string_view path) {
    if (Playing())
        ResourceMainfest::LoadMainfest();  // whether a path names a bundle needs the manifest
    return ResourceMainfest::GetPathHash(path);
}

// Empty for a hash whose path is not remembered, so the callers below must handle a missing path.
std::optional<std::string> ResourceManager::HashToPath(uint64_t pathHash) {
    return ResourceMainfest::GetHashPath(pathHash);
}

bool ResourceManager::IsBundleExist(std::string_view path) {
    if (!Playing())
        return false;
    // The lookup reads the manifest's tables, so they have to be filled first.
    ResourceMainfest::LoadMainfest();
    return ResourceMainfest::IsAssetBundleResource(ResourceHash::FNVHashForPath(path));
}

engine::AssetBundle* ResourceManager::LoadAssetBundle(std::string_view path) {
    if (!Playing() || path.empty())
        return nullptr;
    KeepUpdater();
    return AssetBundleManager::Instance().Load(ResourceHash::FNVHashForPath(path));
}

void ResourceManager::UnloadAssetBundle(std::string_view path) {
    if (!Playing() || path.empty())
        return;
    KeepUpdater();
    AssetBundleManager::Instance().Unload(ResourceHash::FNVHashForPath(path));
}

void ResourceManager::ReloadAssetBundle() {
    if (!Playing())
        return;
    KeepUpdater();
    AssetBundleManager::Instance().ReloadAssetBundle();
}

// Outside play there is no cache and no count: the asset comes straight from the engine, and one
// of the wrong type is just not returned.
engine::Object* ResourceManager::LoadOfKind(std::string_view path, engine::AssetKind kind,
                                            TypeTest test) {
    if (Playing())
        return LoadOfKind(PathToHash(path), kind, test);
    engine::Object* asset = LoadBuiltIn(path, kind);
    return asset && test(*asset) ? asset : nullptr;
}

engine::Object* ResourceManager::LoadOfKind(uint64_t pathHash, engine::AssetKind kind,
                                            TypeTest test) {
    if (!Playing()) {
        const auto path = HashToPath(pathHash);
        // The view points into the local string, which outlives the call because the load finishes
        // before this returns.
        return path ? LoadOfKind(std::string_view(*path), kind, test) : nullptr;
    }
    KeepUpdater();
    ResourceDataManager& cache = ResourceDataManager::Instance();
    engine::Object* asset = cache.Load(pathHash, kind);
    // Load has already taken a reference. If it raised a count from 2 to 3, the unload brings it
    // back to 2, and the caller, who gets nullptr, has nothing to give back.
    if (asset && !test(*asset)) {
        cache.Unload(asset);  // not what was asked for: the reference would never come back
        return nullptr;
    }
    return asset;
}

std::shared_ptr<ResourceLoadHandle> ResourceManager::LoadAsyncOfKind(std::string_view path,
                                                                     engine::AssetKind kind,
                                                                     TypeTest test,
                                                                     LoadingPriority priority) {
    if (Playing())
        return LoadAsyncOfKind(PathToHash(path), kind, test, priority);
    // Outside play the load runs right here, so the handle is already done when the caller gets
    // it. Done does not mean loaded: the asset may be nullptr.
    auto handle = std::make_shared<ResourceLoadHandle>();
    handle->isDone = true;
    handle->progress = 1;
    handle->SetAsset(LoadOfKind(path, kind, test));
    return handle;
}

std::shared_ptr<ResourceLoadHandle> ResourceManager::LoadAsyncOfKind(uint64_t pathHash,
                                                                     engine::AssetKind kind,
                                                                     TypeTest test,
                                                                     LoadingPriority priority) {
    if (!Playing()) {
        const auto path = HashToPath(pathHash);
        // An unknown hash goes on as an empty path, so the caller still gets a finished handle and
        // not a null pointer.
        return LoadAsyncOfKind(path ? std::string_view(*path) : std::string_view(), kind, test,
                               priority);
    }
    KeepUpdater();
    return ResourceDataManager::Instance().LoadAsync(pathHash, kind, priority);
}

void ResourceManager::Unload(engine::Object* asset) {
    if (!asset)
        return;
    if (Playing()) {
        // Asking for the instance would create the cache, which is pointless just to give a
        // reference back.
        if (ResourceDataManager::HasInstance())
            ResourceDataManager::Instance().Unload(asset);
        return;
    }
    if (auto* engineAsset = dynamic_cast<engine::Asset*>(asset))
        engine::Assets::UnloadAsset(*engineAsset);
}

engine::GameObject* ResourceManager::Spawn(std::string_view path) {
    if (Playing())
        return Spawn(PathToHash(path));
    // Outside play each spawn loads the template and copies it directly; no pool is involved and
    // nothing tracks the copy.
    auto* templ = Load<engine::GameObject>(path);
    return templ ? &engine::Instantiate(*templ) : nullptr;
}

engine::GameObject* ResourceManager::Spawn(uint64_t pathHash) {
    if (!Playing()) {
        const auto path = HashToPath(pathHash);
        return path ? Spawn(std::string_view(*path)) : nullptr;
    }
    KeepUpdater();
    return ResourcePoolManager::Instance().Spawn(pathHash);
}

std::shared_ptr<ResourceSpawnHandle> ResourceManager::SpawnAsync(std::string_view path,
                                                                 LoadingPriority priority) {
    if (Playing())
        return SpawnAsync(PathToHash(path), priority);
    auto handle = std::make_shared<ResourceSpawnHandle>();
    handle->isDone = true;
    handle->progress = 1;
    // An empty path, which is also what an unknown hash turns into, skips the spawn and ends as a
    // finished handle without success.
    engine::GameObject* copy = path.empty() ? nullptr : Spawn(path);
    handle->SetGameObject(copy);
    handle->success = copy != nullptr;
    // The id is set only for a real copy, so check success before using spawnID.
    if (copy)
        handle->spawnID = copy->InstanceId();
    return handle;
}

std::shared_ptr<ResourceSpawnHandle> ResourceManager::SpawnAsync(uint64_t pathHash,
                                                                 LoadingPriority priority) {
    if (!Playing()) {
        const auto path = HashToPath(pathHash);
        return SpawnAsync(path ? std::string_view(*path) : std::string_view(), priority);
    }
    KeepUpdater();
    return ResourcePoolManager::Instance().SpawnAsync(pathHash, priority);
}

void ResourceManager::Despawn(engine::GameObject* gameObject, DespawnType despawnType) {
    if (!gameObject)
        return;
    if (!Playing()) {
        // With no pools outside play there is nowhere to park the object, so despawnType is
        // ignored.
        engine::Lifecycle::DestroyImmediate(*gameObject);
        return;
    }
    KeepUpdater();
    ResourcePoolManager::Instance().Despawn(gameObject, despawnType);
}

void ResourceManager::Sweep(bool allPools) {
    if (!Playing())
        return;
    KeepUpdater();
    // The pools go first because each holds a cache reference on its template. Swept after the
    // cache, a template freed here would stay cached until the next sweep.
    if (allPools)
        ResourcePoolManager::Instance().ClearPool();
    else
        ResourcePoolManager::Instance().UnloadUnusedPool();
    ResourceDataManager& cache = ResourceDataManager::Instance();
    cache.UnloadUnusedAssets();
    // The bundle manager is given the list of what is still cached, so the list must be taken
    // after the cache has dropped its unreferenced assets.
    AssetBundleManager::Instance().UnloadUnusedAssets(cache.GetResourcePathList());
    engine::Assets::UnloadUnusedAssets();
}

void ResourceManager::UnloadUnusedAssets() {
    Sweep(false);
}

void ResourceManager::ClearAssets() {
    Sweep(true);
}

void ResourceManager::ResetForTests() {
    // These calls drop the managers without UnInit, so their steps stay registered with the
    // updater until its own reset below clears them.
    ResourcePoolManager::DestroyForTests();
    ResourceDataManager::DestroyForTests();
    AssetBundleManager::DestroyForTests();
    ResourceUpdater::ResetForTests();
    ResourceMainfest::ResetForTests();
    ResourceTimeControl::ResetForTests();
    PathTool::SetEnginePathSourceForTests(nullptr);
}

}  // namespace resources
