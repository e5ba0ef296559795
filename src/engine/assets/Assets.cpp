#include "engine/assets/Assets.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/AssetFiles.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"

namespace engine {

namespace {

struct Caches {
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets;  // by kind + path
    std::map<std::string, Ref<GameObject>, std::less<>> templates;
    std::map<std::string,
             std::function<std::unique_ptr<DataAsset>(const nlohmann::json&, FieldReader&)>,
             std::less<>>
        dataTypes;
};

Caches& Cache() {
    static Caches caches;
    return caches;
}

template <class T>
T* Remember(const std::string& key, std::string_view path, std::unique_ptr<T> asset) {
    asset->SetPath(std::string(path));
    T* raw = asset.get();
    Cache().assets[key] = std::move(asset);
    return raw;
}

Asset* Cached(const std::string& key) {
    auto it = Cache().assets.find(key);
    return it == Cache().assets.end() ? nullptr : it->second.get();
}

std::string BaseName(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<nlohmann::json> ReadJsonAsset(std::string_view path, const char* what) {
    auto text = ReadTextAsset(path);
    if (!text) {
        Log::Error(std::string(what) + " \"" + std::string(path) + "\" not found");
        return std::nullopt;
    }
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
        Log::Error(std::string(path) + ".json: not valid JSON");
        return std::nullopt;
    }
    return parsed;
}

// Width and height from a PNG header, so a whole-image sprite knows its size.
std::optional<Rect> PngSize(const std::filesystem::path& file) {
    auto bytes = ReadBinaryFile(file);
    if (!bytes || bytes->size() < 24)
        return std::nullopt;
    const auto& b = *bytes;
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!std::equal(signature, signature + 8, b.begin()))
        return std::nullopt;
    auto be32 = [&](size_t at) {
        return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
               static_cast<uint32_t>(b[at + 2]) << 8 | static_cast<uint32_t>(b[at + 3]);
    };
    return Rect(0, 0, static_cast<float>(be32(16)), static_cast<float>(be32(20)));
}

}  // namespace

TextAsset* Assets::LoadText(std::string_view path) {
    const std::string key = "text:" + std::string(path);
    if (Asset* a = Cached(key))
        return static_cast<TextAsset*>(a);
    auto text = ReadTextAsset(path);
    if (!text) {
        Log::Error("Text asset \"" + std::string(path) + "\" not found");
        return nullptr;
    }
    return Remember(key, path, std::make_unique<TextAsset>(BaseName(path), std::move(*text)));
}

Sprite* Assets::LoadSprite(std::string_view path) {
    const std::string key = "sprite:" + std::string(path);
    if (Asset* a = Cached(key))
        return static_cast<Sprite*>(a);
    if (!IsSafeResourcePath(path)) {
        Log::Error("Sprite path \"" + std::string(path) + "\" is not a valid resource path");
        return nullptr;
    }
    auto sprite = std::make_unique<Sprite>(BaseName(path));
    static constexpr std::string_view json[] = {".json"};
    static constexpr std::string_view png[] = {".png"};
    if (ResolveAsset(path, json)) {
        auto j = ReadJsonAsset(path, "Sprite");
        if (!j)
            return nullptr;
        FieldReader reader(std::string(path) + ".json");
        try {
            if (!j->is_object() || !j->contains("image"))
                reader.Fail("a sprite needs an \"image\"");
            {
                FieldReader::Scope s(reader, "image");
                reader.ReadValue(sprite->imagePath, (*j)["image"]);
            }
            if (j->contains("rect")) {
                FieldReader::Scope s(reader, "rect");
                reader.ReadValue(sprite->rect, (*j)["rect"]);
            }
            if (j->contains("pivot")) {
                FieldReader::Scope s(reader, "pivot");
                reader.ReadValue(sprite->pivot, (*j)["pivot"]);
            }
        } catch (const SceneFormatError& e) {
            Log::Error(e.what());
            return nullptr;
        }
    } else if (auto file = ResolveAsset(path, png)) {
        sprite->imagePath = std::string(path) + ".png";
        if (auto size = PngSize(*file))
            sprite->rect = *size;
    } else {
        Log::Error("Sprite \"" + std::string(path) + "\" not found");
        return nullptr;
    }
    return Remember(key, path, std::move(sprite));
}

DataAsset* Assets::LoadData(std::string_view path) {
    const std::string key = "data:" + std::string(path);
    if (Asset* a = Cached(key))
        return static_cast<DataAsset*>(a);
    auto j = ReadJsonAsset(path, "Data asset");
    if (!j)
        return nullptr;
    FieldReader reader(std::string(path) + ".json");
    std::unique_ptr<DataAsset> asset;
    try {
        if (!j->is_object() || !j->contains("type") || !(*j)["type"].is_string())
            reader.Fail("a data asset needs a \"type\"");
        const std::string type = (*j)["type"].get<std::string>();
        auto factory = Cache().dataTypes.find(type);
        if (factory == Cache().dataTypes.end())
            reader.Fail("unknown data asset type \"" + type + "\"");
        nlohmann::json fields = *j;
        fields.erase("type");
        asset = factory->second(fields, reader);
        reader.ResolveReferences();
    } catch (const SceneFormatError& e) {
        Log::Error(e.what());
        return nullptr;
    }
    asset->SetName(BaseName(path));
    DataAsset* raw = Remember(key, path, std::move(asset));
    raw->OnEnable();
    return raw;
}

GameObject* Assets::LoadTemplate(std::string_view path) {
    auto& templates = Cache().templates;
    if (auto it = templates.find(path); it != templates.end()) {
        if (it->second)
            return it->second.Get();
        templates.erase(it);  // destroyed with an engine reset: read it again
    }
    auto j = ReadJsonAsset(path, "Template");
    if (!j)
        return nullptr;
    SceneBuilder builder(std::string(path) + ".json", Engine::Get().Scenes().TemplateScene());
    GameObject* root = nullptr;
    try {
        root = &builder.BuildObject(*j, nullptr);
        builder.Finish();
    } catch (const std::exception& e) {
        Log::Error(e.what());
        builder.Discard();
        return nullptr;
    }
    templates.emplace(std::string(path), Ref<GameObject>(root));
    return root;
}

void Assets::AddDataType(std::string name, DataFactory factory) {
    auto& types = Cache().dataTypes;
    if (types.count(name)) {
        Log::Error("Data asset type \"" + name + "\" is registered twice; the first stays");
        return;
    }
    types.emplace(std::move(name), std::move(factory));
}

void Assets::Clear() {
    Cache().assets.clear();
    Cache().templates.clear();
}

}  // namespace engine
