#include "engine/render/Textures.h"

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/runtime/Engine.h"
#include "engine/system/AssetFiles.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"

namespace engine {

namespace {

struct TextureCache {
    std::map<std::string, std::unique_ptr<Texture2D>, std::less<>> byFile;
    // Files asked for by path that were not there: asked again (a raw image asks every frame)
    // they give nullptr without another look at the disk or another error line.
    std::set<std::string, std::less<>> missingFiles;
};

std::string BaseName(std::string_view path) {
    const size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

Texture2D* Decode(const std::filesystem::path& file, std::string_view key,
                  std::string_view resourcePath) {
    auto& cache = Engine::Get().Local<TextureCache>().byFile;
    if (auto it = cache.find(key); it != cache.end())
        return it->second.get();
    auto bytes = ReadBinaryFile(file);
    if (!bytes) {
        Log::Error("Texture \"" + std::string(key) + "\" could not be read");
        return nullptr;
    }
    DecodedImage decoded = ImageCodec::Decode(*bytes);
    if (!decoded) {
        Log::Error(std::string(key) + ": " + decoded.error);
        return nullptr;
    }
    auto texture = std::make_unique<Texture2D>(0, 0, BaseName(key));
    texture->SetImage(*decoded.image);
    texture->SetPath(std::string(resourcePath));
    Texture2D* raw = texture.get();
    cache.emplace(std::string(key), std::move(texture));
    return raw;
}

}  // namespace

Texture2D* Textures::Load(std::string_view resourcePath) {
    static constexpr std::string_view extensions[] = {".png", ".jpg", ".jpeg"};
    auto file = ResolveAsset(resourcePath, extensions);
    if (!file) {
        if (IsSafeResourcePath(resourcePath))
            Log::Error("Texture \"" + std::string(resourcePath) + "\" not found");
        return nullptr;
    }
    const std::string key =
        std::string(resourcePath) + file->extension().string();  // the file actually read
    return Decode(*file, key, resourcePath);
}

Texture2D* Textures::LoadFile(std::string_view pathWithExtension) {
    const size_t dot = pathWithExtension.rfind('.');
    const size_t slash = pathWithExtension.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        Log::Error("Texture file \"" + std::string(pathWithExtension) + "\" has no extension");
        return nullptr;
    }
    const std::string_view stem = pathWithExtension.substr(0, dot);
    if (!IsSafeResourcePath(stem)) {
        Log::Error("Texture path \"" + std::string(pathWithExtension) +
                   "\" is not a valid resource path");
        return nullptr;
    }
    auto& cache = Engine::Get().Local<TextureCache>();
    if (auto it = cache.byFile.find(pathWithExtension); it != cache.byFile.end())
        return it->second.get();
    if (cache.missingFiles.contains(pathWithExtension))
        return nullptr;
    const std::filesystem::path file = Paths::AssetsPath() / std::string(pathWithExtension);
    if (!std::filesystem::exists(file)) {
        Log::Error("Texture \"" + std::string(pathWithExtension) + "\" not found");
        cache.missingFiles.emplace(pathWithExtension);
        return nullptr;
    }
    return Decode(file, pathWithExtension, stem);
}

Texture2D* Textures::ForSprite(Sprite& sprite) {
    if (Texture2D* texture = sprite.texture.Get())
        return texture;
    if (sprite.imagePath.empty())
        return nullptr;
    Texture2D* texture = LoadFile(sprite.imagePath);
    if (texture)
        sprite.texture = Ref<Texture2D>(texture);
    return texture;
}

}  // namespace engine
