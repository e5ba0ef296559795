/*
 * Opens bundle files, hands out the assets and object trees in them by name, and closes them
 * again. Both ways of opening meet in Open, which checks the layout and the name and puts the
 * bundle in a per-engine list that owns it. A load finds the entry, reads its slice of the kept
 * bytes and remembers the result, so the next load gives the same object. Asynchronous loads queue
 * the same calls behind a Ref and so notice when the bundle went away before their turn.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetReaders.h"
#include "engine/assets/Assets.h"
#include "engine/assets/AsyncLoadQueue.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/AssetFiles.h"
#include "engine/system/Log.h"

namespace engine {

namespace {

// The loaded bundles, per engine.
struct LoadedBundles {
    // Held by pointer so that a bundle's address stays the same while the list grows or shrinks;
    // callers keep raw pointers, and Unload finds itself by address.
    std::vector<std::unique_ptr<AssetBundle>> bundles;
};

std::vector<std::unique_ptr<AssetBundle>>& Registry() {
    return Engine::Get().Local<LoadedBundles>().bundles;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Without the cast, a byte above 127 could reach tolower as a negative value, which
               // it does not accept.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// The base is initialised before the members, so the name is copied out of the layout before the
// layout is moved.
AssetBundle::AssetBundle(std::vector<uint8_t> bytes, bundleformat::Layout layout)
    : Object(layout.bundleName), bytes_(std::move(bytes)), layout_(std::move(layout)) {}

AssetBundle::~AssetBundle() = default;

AssetBundle* AssetBundle::Open(std::vector<uint8_t> bytes, const std::string& source) {
    std::string error;
    auto layout = bundleformat::Read(bytes, error);
    if (!layout) {
        Log::Error("Asset bundle " + source + " refused: " + error);
        return nullptr;
    }
    // A loaded name must be unique, since FindLoaded stops at the first match. The comparison is
    // exact, so names that differ in case count as different bundles.
    if (FindLoaded(layout->bundleName)) {
        Log::Error("Asset bundle " + source + " refused: a bundle named \"" + layout->bundleName +
                   "\" is loaded already");
        return nullptr;
    }
    auto& registry = Registry();
    registry.push_back(
        std::unique_ptr<AssetBundle>(new AssetBundle(std::move(bytes), std::move(*layout))));
    return registry.back().get();
}

AssetBundle* AssetBundle::LoadFromFile(const std::filesystem::path& file) {
    auto bytes = ReadBinaryFile(file);
    if (!bytes) {
        Log::Error("Asset bundle " + file.string() + " not found");
        return nullptr;
    }
    return Open(std::move(*bytes), file.string());
}

AssetBundle* AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes, const std::string& source) {
    return Open(std::move(bytes), source);
}

std::vector<AssetBundle*> AssetBundle::AllLoaded() {
    std::vector<AssetBundle*> all;
    for (auto& b : Registry())
        all.push_back(b.get());
    return all;
}

AssetBundle* AssetBundle::FindLoaded(std::string_view bundleName) {
    for (auto& b : Registry())
        if (b->Name() == bundleName)
            return b.get();
    return nullptr;
}

void AssetBundle::UnloadAllBundles(bool unloadAllLoadedObjects) {
    // AllLoaded returns a separate list of pointers, which is needed because Unload erases from
    // the registry during the walk.
    for (AssetBundle* bundle : AllLoaded())
        bundle->Unload(unloadAllLoadedObjects);
}

// An exact match anywhere wins over one that differs in case. With entries "Icon" and "icon" in
// that order, "icon" finds the second and "ICON" the first.
const bundleformat::Entry* AssetBundle::FindEntry(std::string_view assetName) const {
    for (const auto& e : layout_.entries)
        if (e.name == assetName)
            return &e;
    for (const auto& e : layout_.entries)
        if (SameIgnoringCase(e.name, assetName))
            return &e;
    return nullptr;
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return FindEntry(assetName) != nullptr;
}

std::vector<std::string> AssetBundle::AssetNames() const {
    std::vector<std::string> names;
    for (const auto& e : layout_.entries)
        names.push_back(e.name);
    return names;
}

std::span<const uint8_t> AssetBundle::Bytes(std::string_view assetName) const {
    const auto* entry = FindEntry(assetName);
    if (!entry)
        return {};
    // subspan does not check its range, so the entry's offset and size must lie within bytes_. The
    // span points into bytes_ and copies nothing.
    return std::span<const uint8_t>(bytes_).subspan(entry->offset, entry->size);
}

// Makes a new asset from one entry without remembering it; LoadAsset does that. An extension that
// does not suit the kind breaks out of the switch to the shared error at the end.
std::unique_ptr<Asset> AssetBundle::Read(const bundleformat::Entry& entry, AssetKind kind) const {
    const auto bytes = std::span<const uint8_t>(bytes_).subspan(entry.offset, entry.size);
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string source = Name() + ":" + entry.name + entry.extension;
    switch (kind) {
        case AssetKind::Text:
            return std::make_unique<TextAsset>(entry.name, text);
        case AssetKind::Sprite: {
            if (entry.extension == ".png") {
                auto sprite = std::make_unique<Sprite>(entry.name);
                sprite->imagePath = source;
                // When no size can be read from the image, the sprite is still returned, with its
                // rect left at the default.
                if (auto size = PngImageSize(bytes))
                    sprite->rect = *size;
                return sprite;
            }
            if (entry.extension != ".json")
                break;
            auto j = ParseAssetJson(text, source);
            return j ? ReadSpriteDescription(*j, source, entry.name) : nullptr;
        }
        case AssetKind::Data: {
            if (entry.extension != ".json")
                break;
            auto j = ParseAssetJson(text, source);
            if (!j)
                return nullptr;
            auto asset = ReadDataAsset(*j, source);
            if (asset)
                asset->SetName(entry.name);
            return asset;
        }
        case AssetKind::Template:
            Log::Error("Asset bundle " + Name() + ": \"" + entry.name +
                       "\" is asked for as a template: templates load with LoadTemplate");
            return nullptr;
    }
    Log::Error("Asset bundle " + Name() + ": \"" + entry.name + entry.extension +
               "\" does not read as the kind of asset asked for");
    return nullptr;
}

Asset* AssetBundle::LoadAsset(std::string_view assetName, AssetKind kind) {
    const auto* entry = FindEntry(assetName);
    if (!entry) {
        Log::Error("Asset bundle " + Name() + " has no asset \"" + std::string(assetName) + "\"");
        return nullptr;
    }
    // The kind is part of the key, so one ".json" entry can be loaded as text and as data, giving
    // two objects. The entry's own name is used instead of the requested spelling, so "icon" and
    // "ICON" share one object when they find the same entry.
    const std::string key = AssetKindPrefix(kind) + entry->name;
    if (auto it = loaded_.find(key); it != loaded_.end())
        return it->second.get();
    auto asset = Read(*entry, kind);
    if (!asset)
        return nullptr;
    asset->SetPath(Name() + "/" + entry->name);
    Asset* raw = asset.get();
    // Stored before OnEnable runs, so an OnEnable that asks for this same asset gets this object
    // instead of reading it a second time.
    loaded_.emplace(key, std::move(asset));
    if (auto* data = dynamic_cast<DataAsset*>(raw))
        data->OnEnable();
    return raw;
}

GameObject* AssetBundle::LoadTemplate(std::string_view assetName) {
    const auto* entry = FindEntry(assetName);
    if (!entry) {
        Log::Error("Asset bundle " + Name() + " has no asset \"" + std::string(assetName) + "\"");
        return nullptr;
    }
    if (auto it = templates_.find(entry->name); it != templates_.end()) {
        if (it->second)
            return it->second.Get();
        templates_.erase(it);  // destroyed meanwhile (engine reset): build it again
    }
    const std::string source = Name() + ":" + entry->name + entry->extension;
    if (entry->extension != ".json") {
        Log::Error("Asset bundle " + Name() + ": \"" + entry->name + entry->extension +
                   "\" does not read as a template");
        return nullptr;
    }
    const auto bytes = std::span<const uint8_t>(bytes_).subspan(entry->offset, entry->size);
    auto j = ParseAssetJson(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), source);
    if (!j)
        return nullptr;
    GameObject* root = BuildObjectTree(*j, source, Engine::Get().Scenes().TemplateScene());
    if (!root)
        return nullptr;
    // Only a handle is kept: unlike the assets in loaded_, the tree is not owned by this map, so
    // Unload has to destroy it explicitly. A tree that failed to build is not remembered, and the
    // next call tries again.
    templates_.emplace(entry->name, Ref<GameObject>(root));
    return root;
}

Object* AssetBundle::LoadObject(std::string_view assetName, AssetKind kind) {
    if (kind == AssetKind::Template)
        return LoadTemplate(assetName);
    return LoadAsset(assetName, kind);
}

std::shared_ptr<AssetLoadOperation> AssetBundle::LoadAssetAsync(std::string_view assetName,
                                                                AssetKind kind, int priority) {
    return StartLoad(assetName, kind, priority, nullptr);
}

// The kind alone cannot tell one data asset type from another, so the typed LoadAssetAsync passes
// `accepts` to check that the loaded object is of the type asked for. It is null for the other
// loads.
std::shared_ptr<AssetLoadOperation> AssetBundle::StartLoad(
    std::string_view assetName, AssetKind kind, int priority,
    std::function<bool(const Object&)> accepts) {
    auto operation =
        std::make_shared<AssetLoadOperation>(Name() + "/" + std::string(assetName), kind);
    operation->SetPriority(priority);
    // The job may run after the bundle has been unloaded, so it captures a Ref it can test and not
    // a bare `this`.
    Ref<AssetBundle> self(this);
    AsyncLoadQueue::Instance().Add(
        priority, [operation, self, name = std::string(assetName), accepts = std::move(accepts)] {
            AssetBundle* bundle = self.Get();
            if (!bundle) {
                Log::Error("Asset \"" + operation->Path() +
                           "\" not loaded: its bundle was unloaded first");
                operation->Failed();
                return true;
            }
            operation->Complete(bundle->LoadObject(name, operation->Kind()), accepts);
            return true;
        });
    return operation;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    auto& registry = Registry();
    auto it = std::find_if(registry.begin(), registry.end(),
                           [this](const auto& b) { return b.get() == this; });
    if (it == registry.end())
        return;
    // Ownership leaves the list before the erase, which would otherwise destroy this object while
    // its own method is running. Nothing may use the bundle once this returns.
    std::unique_ptr<AssetBundle> self = std::move(*it);
    registry.erase(it);
    // Assets that are to survive are handed over one by one. The map is left with null pointers,
    // which the clear below removes.
    if (!unloadAllLoadedObjects)
        for (auto& [key, asset] : loaded_)
            KeepReleasedAsset(std::move(asset));
    loaded_.clear();
    // Without the flag the trees stay where they were built, and just the handles to them are
    // dropped.
    if (unloadAllLoadedObjects)
        for (auto& [name, root] : templates_)
            if (GameObject* object = root.Get())
                Lifecycle::DestroyImmediate(*object);
    templates_.clear();
    // `self` destroys the bundle here: handles to it expire.
}

int AssetBundle::ReleaseUnusedAssets() {
    int released = 0;
    // erase gives the next position, so the iterator is advanced by hand only when an asset is
    // kept. Templates are not looked at here.
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        if (Assets::ReferenceCount(*it->second) == 0) {
            it = loaded_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

// The asset is matched by address, whatever key it is stored under. After a true result the
// caller's reference is dangling.
bool AssetBundle::DestroyLoaded(const Asset& asset) {
    for (auto it = loaded_.begin(); it != loaded_.end(); ++it)
        if (it->second.get() == &asset) {
            loaded_.erase(it);
            return true;
        }
    return false;
}

// The map is ordered by kind and name, so an id takes a walk through all loaded assets. Templates
// are not searched.
Asset* AssetBundle::FindLoaded(int32_t instanceId) const {
    for (const auto& [key, asset] : loaded_)
        if (asset->InstanceId() == instanceId)
            return asset.get();
    return nullptr;
}

}  // namespace engine
