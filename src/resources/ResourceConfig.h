#pragma once

#include <cstdint>
#include <string>

#include "resources/ResourceEnums.h"

namespace resources {

// The library's constants and the file paths of its asset bundles.
class ResourceConfig {
public:
    // How long (ms) a bundle waiting to be unloaded must have been idle first.
    static constexpr int64_t BUNDLE_TIME_OUT = 10000;
    // Length limit of the delayed-unload queue of bundles.
    static constexpr int32_t MAX_CACHE_BUNDLE_SIZE = 20;
    // Idle pooled copies, over all pools, above which the least recently used pool empties.
    static constexpr int32_t MAX_POOL_COUNT = 1024;
    static inline const std::string BUNDLE_SUFFIX = "assetbundle";
    static inline const std::string PATH_DIR_NAME = "res";

    // The frame budget (ms) of a level; 10 for values no level names.
    static int64_t GetBackLoadingTime(BackLoadingPriority backLoadingPriority);

    // A bundle's file: under the persistent data folder when exported, else in the
    // application package ("<assets folder>!assets/res/7.assetbundle").
    static std::string FormatPath(int32_t bundleId, bool exportPath);
    static std::string FormatPath(const std::string& name, bool exportPath);
};

}  // namespace resources
