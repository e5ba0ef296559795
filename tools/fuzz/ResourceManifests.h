#pragma once

// The resource library's manifest reader as the fuzz drivers see it: valid manifests to
// start from, and the check that a refused file left the tables empty.

#include <cstdint>
#include <string>
#include <vector>

#include "resources/BundleMainfest.h"
#include "resources/ResourceHash.h"
#include "resources/ResourceMainfest.h"

namespace fuzz::resources {

using namespace ::resources;
using namespace ::resources::BundleManager;
using Bytes = std::vector<std::uint8_t>;

// Valid manifests to mutate: deeper paths are reached from a valid start than from noise.
inline std::vector<Bytes> MakeCorpus() {
    std::vector<Bytes> corpus;
    corpus.push_back(BundleMainfest().ToBytes());
    BundleMainfest m;
    std::vector<BundleState> states(4);
    states[0].bundleID = "1";
    states[0].loadState = BundleLoadState::Preload;
    states[0].storePos = BundleStorePos::StreamingAssets;
    states[1].bundleID = "2";
    states[1].storePos = BundleStorePos::PersistentDataPath;
    states[2].bundleID = "ui/\xC3\xA9t\xC3\xA9";
    states[3].bundleID = "3";
    m.AddBundleState(&states);
    m.AddPathToBundle("Config/hello.txt", "1");
    m.AddPathToBundle("Models\\Role\\\xF0\x9F\x98\x80", "2");
    m.AddPathToBundle("UI/button", "ui/\xC3\xA9t\xC3\xA9");
    m.AddBundleDepend("1", "2");
    m.AddBundleDepend("1", "3");
    m.AddBundleDepend("2", "x");
    corpus.push_back(m.ToBytes());
    return corpus;
}

// Paths the valid manifests map, to probe the tables with.
inline const std::vector<std::string>& ProbedPaths() {
    static const std::vector<std::string> paths{"Config/hello.txt", "UI/button", "Models/Role/x"};
    return paths;
}

inline bool TablesEmpty(const std::vector<std::string>& probes = ProbedPaths()) {
    if (!ResourceMainfest::GetPreloadBundleList().empty())
        return false;
    for (int id = -1; id <= 4; ++id)
        if (ResourceMainfest::GetBundleState(id).bundleId != -1 ||
            ResourceMainfest::GetDependFirst(id) != -1)
            return false;
    for (const auto& p : probes)
        if (ResourceMainfest::IsAssetBundleResource(ResourceHash::FNVHashForPath(p)))
            return false;
    return true;
}

}  // namespace fuzz::resources
