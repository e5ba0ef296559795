#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "resources/GraphLinkList.h"

namespace resources {

namespace GameResource {

// A bundle as the runtime knows it; bundleId -1 means no such bundle.
struct BundleState {
    int32_t bundleId = -1;
    bool exportPath = false;  // stored under the persistent data folder, not in the package
    bool preload = false;
    bool canunload = false;
};

}  // namespace GameResource

// The runtime manifest: for a path hash, whether the resource lives in a bundle (under which
// asset name in which bundle); for a bundle its state, the bundles it needs and whether it is
// loaded at start. It also remembers the paths callers hash, so that a hash can be loaded by
// its path from the engine's own resources.
//
// The tables come from "res/manifest.bytes" in the assets folder (the file BundleMainfest
// writes); without that file every resource is a built-in one.
class ResourceMainfest {
public:
    struct Data {
        std::string name;  // the asset's name inside its bundle
        int32_t bundleID = -1;
    };

    static uint64_t GetPathHash(std::string_view path);
    static std::optional<std::string> GetHashPath(uint64_t hashId);
    static bool IsAssetBundleResource(uint64_t hashId);
    static int32_t GetBundleID(uint64_t hashId);
    static std::optional<std::string> GetPathName(uint64_t hashId);
    static GameResource::BundleState GetBundleState(int32_t bundleId);
    static std::vector<GameResource::BundleState>& GetPreloadBundleList();
    static int32_t GetDependFirst(int32_t bundleId);
    static int32_t GetDependValue(int32_t id);
    static int32_t GetDependNext(int32_t id);

    static void LoadMainfest();
    static void ReloadMainfest();
    static bool IsLoaded() { return m_loaded; }

    // Fills the tables from the bytes of a manifest file. A file whose counts, strings or
    // values do not hold up is logged once as an error and leaves the tables empty.
    static bool ReadMainfest(std::span<const uint8_t> bytes, const std::string& source);

    // Forgets everything, remembered paths included (tests).
    static void ResetForTests();

private:
    static void ClearTables();

    static bool m_loaded;
    static std::unordered_map<uint64_t, std::string> m_hashToPath;
    static std::unordered_map<uint64_t, Data> m_hashToData;
    static std::unordered_map<int32_t, GameResource::BundleState> m_bundleState;
    static GraphLinkList<int32_t, int32_t> m_dependData;
    static std::vector<GameResource::BundleState> m_preLoadBundle;
};

}  // namespace resources
