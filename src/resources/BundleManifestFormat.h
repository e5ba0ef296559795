#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace resources::BundleManager {

// How a bundle is kept once loaded.
enum class BundleLoadState {
    Preload = 0,
    NerverUnload = 1,
    UnloadOnUnloadAsset = 2,
    UnloadImmediately = 3
};

// Where a bundle's file is kept.
enum class BundleStorePos { StreamingAssets = 0, PersistentDataPath = 1, Building = 2 };

enum class BundleType {
    None = 0,
    Script = 1,
    Shader = 2,
    Font = 3,
    Texture = 4,
    Material = 5,
    Animation = 6,
    Controller = 7,
    FBX = 8,
    TextAsset = 9,
    Prefab = 10,
    TarnelMap = 11
};

// One bundle's record in the manifest file.
class BundleState {
public:
    std::string bundleID;
    uint32_t crc = 0;
    uint32_t compressCrc = 0;
    int32_t version = -1;
    int64_t size = -1;
    BundleLoadState loadState = BundleLoadState::UnloadOnUnloadAsset;
    BundleStorePos storePos = BundleStorePos::Building;
};

// A bundle to be built.
class BundleData {
public:
    std::string name;
    std::string parent;
    BundleType type = BundleType::None;
    BundleLoadState loadState = BundleLoadState::UnloadOnUnloadAsset;
    int32_t size = 0;
    std::vector<std::string> includs;
    std::vector<std::string> children;
};

}  // namespace resources::BundleManager
