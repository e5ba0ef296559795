#pragma once

#include <functional>

#include <string>
#include <type_traits>

#include "engine/assets/Asset.h"
#include "engine/object/Ref.h"
#include "engine/runtime/AsyncOperation.h"

namespace engine {

class GameObject;

// What a load asks for: the same path can name a text and a sprite description.
enum class AssetKind { Text, Sprite, Data, Template };

template <class T>
constexpr AssetKind AssetKindOf() {
    if constexpr (std::is_same_v<T, TextAsset>)
        return AssetKind::Text;
    else if constexpr (std::is_same_v<T, Sprite>)
        return AssetKind::Sprite;
    else if constexpr (std::is_same_v<T, GameObject>)
        return AssetKind::Template;
    else {
        static_assert(std::is_base_of_v<DataAsset, T>,
                      "assets load as TextAsset, Sprite, a DataAsset type or a template");
        return AssetKind::Data;
    }
}

// An asynchronous asset load (Assets::LoadAsync, AssetBundle::LoadAssetAsync,
// AssetBundleManager::LoadAssetAsync). It completes on a later frame than the one it was
// asked for in, at the end of that frame: done, progress 1, and the asset, or HasError with
// the reason logged. While the operation is held it counts as a reference to its asset.
class AssetLoadOperation final : public AsyncOperation {
public:
    AssetLoadOperation(std::string path, AssetKind kind) : path_(std::move(path)), kind_(kind) {}

    const std::string& Path() const { return path_; }
    AssetKind Kind() const { return kind_; }

    // The loaded asset (or template object) once done; nullptr before, on failure, or once
    // it was released.
    Object* GetAsset() const { return asset_.Get(); }
    template <class T>
    T* GetAsset() const {
        return dynamic_cast<T*>(asset_.Get());
    }

private:
    friend class Assets;
    friend class AssetBundle;
    friend class AssetBundleManager;

    void Succeed(Object& asset) {
        asset_ = Ref<Object>(&asset);
        Finish();
    }
    void Failed() { Fail(); }
    // Ends the load with what was loaded: succeeds when there is an asset that `accepts`
    // (when given) takes; an asset of another type is logged and the load fails.
    void Complete(Object* asset, const std::function<bool(const Object&)>& accepts);

    std::string path_;
    AssetKind kind_;
    Ref<Object> asset_;
};

}  // namespace engine
