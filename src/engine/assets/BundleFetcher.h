#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The outcome of one download.
struct FetchResult {
    bool ok = false;
    std::vector<uint8_t> bytes;
    std::string error;  // why it failed, for the log
};

// The downloader hook of AssetBundleManager for http(s) sources: fetches `url` and reports
// once through `done`. `done` may be called from any thread, at any time, even before the
// fetcher returns; the manager picks the result up on its next frame. The game's web module
// installs the real one; tests install their own.
using BundleFetcher =
    std::function<void(const std::string& url, std::function<void(FetchResult)> done)>;

}  // namespace engine
