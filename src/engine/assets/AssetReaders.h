#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Asset.h"
#include "engine/math/Rect.h"

#include "engine/assets/AssetLoadOperation.h"

namespace engine {

// Readers shared by the assets folder (Assets) and asset bundles (AssetBundle): the same
// file formats, whichever place the bytes come from. Errors are logged naming `source`;
// the result is then empty.

std::optional<nlohmann::json> ParseAssetJson(std::string_view text, const std::string& source);

// A sprite from its description: {"image": path, "rect": [x, y, w, h], "pivot": [x, y]}.
std::unique_ptr<Sprite> ReadSpriteDescription(const nlohmann::json& j, const std::string& source,
                                              std::string name);

// A data asset from {"type": "<registered type>", ...fields}. OnEnable has not run yet.
std::unique_ptr<DataAsset> ReadDataAsset(const nlohmann::json& j, const std::string& source);

// Width and height from a PNG header.
std::optional<Rect> PngImageSize(std::span<const std::uint8_t> bytes);

// Keeps an asset that its owner let go (a bundle unloaded without its assets) until nothing
// references it any more (Assets::UnloadUnusedAssets) or Assets::Clear.
void KeepReleasedAsset(std::unique_ptr<Asset> asset);

// The cache-key prefix of an asset kind ("text:", "sprite:", ...).
const char* AssetKindPrefix(AssetKind kind);

}  // namespace engine
