#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetLoadOperation.h"
#include "engine/object/GameObject.h"
#include "resources/ResourceEnums.h"
#include "resources/ResourceHandle.h"
#include "resources/ResourcePool.h"

namespace engine {
class AssetBundle;
}

namespace resources {

// The library's boundary: loads assets and spawns copies of templates by resource path or by
// its 64-bit hash. In play mode the work goes to the asset cache, the bundle cache and the
// pools (made on first use); before play mode straight to the engine: built-in loading,
// instantiation and immediate destruction. T is TextAsset, Sprite, a data asset type or
// GameObject (templates).
class ResourceManager {
public:
    static uint64_t PathToHash(std::string_view path);
    static std::optional<std::string> HashToPath(uint64_t pathHash);
    static bool IsBundleExist(std::string_view path);
    static engine::AssetBundle* LoadAssetBundle(std::string_view path);
    static void UnloadAssetBundle(std::string_view path);
    static void ReloadAssetBundle();

    template <class T>
    static T* TryLoad(std::string_view path) {
        return static_cast<T*>(LoadOfKind(path, engine::AssetKindOf<T>(), &IsA<T>));
    }
    template <class T>
    static T* TryLoad(uint64_t pathHash) {
        return static_cast<T*>(LoadOfKind(pathHash, engine::AssetKindOf<T>(), &IsA<T>));
    }
    template <class T>
    static T* Load(std::string_view path) {
        return TryLoad<T>(path);
    }
    template <class T>
    static T* Load(uint64_t pathHash) {
        return TryLoad<T>(pathHash);
    }
    template <class T>
    static std::shared_ptr<ResourceLoadHandle> LoadAsync(
        std::string_view path, LoadingPriority priority = LoadingPriority::Normal) {
        return LoadAsyncOfKind(path, engine::AssetKindOf<T>(), &IsA<T>, priority);
    }
    template <class T>
    static std::shared_ptr<ResourceLoadHandle> LoadAsync(
        uint64_t pathHash, LoadingPriority priority = LoadingPriority::Normal) {
        return LoadAsyncOfKind(pathHash, engine::AssetKindOf<T>(), &IsA<T>, priority);
    }

    // Gives back one reference of a cached asset (play mode); before play mode the engine
    // unloads the asset at once, and scene objects are left alone.
    static void Unload(engine::Object* asset);

    static engine::GameObject* Spawn(std::string_view path);
    static engine::GameObject* Spawn(uint64_t pathHash);
    static std::shared_ptr<ResourceSpawnHandle> SpawnAsync(
        std::string_view path, LoadingPriority priority = LoadingPriority::Normal);
    static std::shared_ptr<ResourceSpawnHandle> SpawnAsync(
        uint64_t pathHash, LoadingPriority priority = LoadingPriority::Normal);
    static void Despawn(engine::GameObject* gameObject,
                        DespawnType despawnType = DespawnType::Destroy);

    // Empties the pools with no copy out, drops unreferenced cached assets, unloads idle
    // bundles and runs the engine's sweep.
    static void UnloadUnusedAssets();
    // The same, emptying every pool.
    static void ClearAssets();

    // Forgets the managers, the updater's steps, the manifest and the budget level (tests).
    static void ResetForTests();

private:
    using TypeTest = bool (*)(const engine::Object&);
    template <class T>
    static bool IsA(const engine::Object& o) {
        return dynamic_cast<const T*>(&o) != nullptr;
    }

    static engine::Object* LoadOfKind(std::string_view path, engine::AssetKind kind, TypeTest test);
    static engine::Object* LoadOfKind(uint64_t pathHash, engine::AssetKind kind, TypeTest test);
    static std::shared_ptr<ResourceLoadHandle> LoadAsyncOfKind(std::string_view path,
                                                               engine::AssetKind kind,
                                                               TypeTest test,
                                                               LoadingPriority priority);
    static std::shared_ptr<ResourceLoadHandle> LoadAsyncOfKind(uint64_t pathHash,
                                                               engine::AssetKind kind,
                                                               TypeTest test,
                                                               LoadingPriority priority);
    static void Sweep(bool allPools);
};

}  // namespace resources
