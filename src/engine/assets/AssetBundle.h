#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetLoadOperation.h"
#include "engine/assets/BundleFormat.h"
#include "engine/object/GameObject.h"

namespace engine {

// An opened asset bundle file (format in BundleFormat.h and docs/engine.md). Assets load from
// it by name (the file name without extension): any entry as a TextAsset, a ".json" entry
// as a data asset or a sprite description, a ".png" entry as a whole-image sprite (its
// imagePath is "<bundle name>:<file name>"), and a ".json" entry asked for as a template as an
// object tree like Assets::LoadTemplate (the kind asked for decides, since tables are ".json"
// too). A loaded asset or template belongs to the bundle and is loaded once: loading it again
// gives the same object, with the same instance id.
//
// Bundles are owned by the engine's bundle list; a raw pointer is good until Unload, a
// Ref<AssetBundle> tells when it has gone.
class AssetBundle final : public Object {
public:
    // Opens a bundle. nullptr, with a logged error, when the file is missing, truncated or
    // damaged, or when a bundle of the same name is loaded already.
    static AssetBundle* LoadFromFile(const std::filesystem::path& file);
    // The same from bytes in memory (a download); `source` names them in messages.
    static AssetBundle* LoadFromMemory(std::vector<uint8_t> bytes, const std::string& source);

    static std::vector<AssetBundle*> AllLoaded();
    static AssetBundle* FindLoaded(std::string_view bundleName);
    static void UnloadAllBundles(bool unloadAllLoadedObjects);

    ~AssetBundle() override;

    bool Contains(std::string_view assetName) const;
    std::vector<std::string> AssetNames() const;
    // The bytes of an entry, empty when there is none; valid until Unload.
    std::span<const uint8_t> Bytes(std::string_view assetName) const;

    // nullptr, logged, when the bundle has no such asset or it does not read as `kind`.
    Asset* LoadAsset(std::string_view assetName, AssetKind kind);
    template <class T>
    T* LoadAsset(std::string_view assetName) {
        if constexpr (std::is_same_v<T, GameObject>)
            return LoadTemplate(assetName);
        else
            return dynamic_cast<T*>(LoadAsset(assetName, AssetKindOf<T>()));
    }
    // A ".json" entry built as a template (outside every scene); nullptr, logged, when there
    // is no such entry or it does not build. Unload(true) destroys it, Unload(false) leaves it
    // loaded for the run, as templates of the assets folder are.
    GameObject* LoadTemplate(std::string_view assetName);
    // LoadAsset or LoadTemplate by kind.
    Object* LoadObject(std::string_view assetName, AssetKind kind);

    // Completes at the end of a later frame; higher priorities complete first. The
    // operation fails when the asset is missing or the bundle was unloaded meanwhile.
    std::shared_ptr<AssetLoadOperation> LoadAssetAsync(std::string_view assetName, AssetKind kind,
                                                       int priority = 0);
    template <class T>
    std::shared_ptr<AssetLoadOperation> LoadAssetAsync(std::string_view assetName,
                                                       int priority = 0);

    // Closes the bundle and frees its bytes. With `unloadAllLoadedObjects` the assets loaded
    // from it are destroyed too (every handle to them expires); without, they stay loaded
    // until nothing references them (Assets::UnloadUnusedAssets). The bundle object is gone
    // when this returns.
    void Unload(bool unloadAllLoadedObjects);

    // Drops loaded assets that nothing references (Assets::UnloadUnusedAssets); they load
    // again on request. Returns how many went.
    int ReleaseUnusedAssets();
    Asset* FindLoaded(int32_t instanceId) const;
    // Destroys one asset loaded from this bundle (Assets::UnloadAsset); false when it holds
    // no such asset.
    bool DestroyLoaded(const Asset& asset);

private:
    AssetBundle(std::vector<uint8_t> bytes, bundleformat::Layout layout);
    static AssetBundle* Open(std::vector<uint8_t> bytes, const std::string& source);
    const bundleformat::Entry* FindEntry(std::string_view assetName) const;
    std::unique_ptr<Asset> Read(const bundleformat::Entry& entry, AssetKind kind) const;
    std::shared_ptr<AssetLoadOperation> StartLoad(std::string_view assetName, AssetKind kind,
                                                  int priority,
                                                  std::function<bool(const Object&)> accepts);

    std::vector<uint8_t> bytes_;
    bundleformat::Layout layout_;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> loaded_;  // by kind + name
    std::map<std::string, Ref<GameObject>, std::less<>> templates_;      // by entry name
};

template <class T>
std::shared_ptr<AssetLoadOperation> AssetBundle::LoadAssetAsync(std::string_view assetName,
                                                                int priority) {
    constexpr AssetKind kind = AssetKindOf<T>();
    if constexpr (kind == AssetKind::Data && !std::is_same_v<T, DataAsset>)
        return StartLoad(assetName, kind, priority,
                         [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; });
    else
        return StartLoad(assetName, kind, priority, nullptr);
}

}  // namespace engine
