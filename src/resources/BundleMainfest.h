#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "resources/BundleManifestFormat.h"

namespace resources::BundleManager {

// Collects, while bundles are built, each bundle's state, the bundle of each asset path and
// the bundles each bundle needs, and writes them as the binary manifest the runtime reads
// (little-endian; strings as their UTF-16 unit count and UTF-8 bytes):
//   int32 N, N states (name, crc u32, compressCrc u32, version i32, size i64, loadState i32,
//   storePos i32); int32 P, P (path, bundle name); int32 D, D (bundle name, int32 K, K names).
class BundleMainfest {
public:
    void AddPathToBundle(const std::string& path, const std::string& bundleName);
    void AddBundleDepend(const std::string& bundleName, const std::string& relyBundle);
    // The first state of a name wins; a null list adds nothing.
    void AddBundleState(const std::vector<BundleState>* bundleStates);
    void Clear();

    // Writes the file through a temporary file that replaces it, so a failure never leaves
    // a half-written manifest. Throws std::invalid_argument, before writing, when a string is
    // not valid UTF-8, and std::runtime_error when the file cannot be written.
    bool SaveBytes(const std::string& path) const;
    // The bytes SaveBytes writes.
    std::vector<uint8_t> ToBytes() const;

private:
    // A map that keeps its keys in the order first added.
    template <class V>
    struct OrderedMap {
        std::vector<std::pair<std::string, V>> entries;
        std::map<std::string, size_t> index;
        V* Find(const std::string& key) {
            auto it = index.find(key);
            return it == index.end() ? nullptr : &entries[it->second].second;
        }
        V& At(const std::string& key) {
            if (V* v = Find(key))
                return *v;
            index.emplace(key, entries.size());
            entries.emplace_back(key, V{});
            return entries.back().second;
        }
        void Clear() {
            entries.clear();
            index.clear();
        }
    };

    OrderedMap<BundleState> m_bundleStates;
    OrderedMap<std::string> m_pathToBundle;
    OrderedMap<std::vector<std::string>> m_bundleDepend;
};

}  // namespace resources::BundleManager
