/*
 * Turns a budget level into milliseconds and builds the file paths of bundles. The id overload of
 * FormatPath only makes the file name; the name overload picks the folder.
 */
#include "resources/ResourceConfig.h"

#include "engine/system/Paths.h"
#include "resources/PathTool.h"

namespace resources {

int64_t ResourceConfig::GetBackLoadingTime(BackLoadingPriority backLoadingPriority) {
    // Switching on the number lets 3, which has no enumerator, share the 10 ms of Normal.
    switch (static_cast<int>(backLoadingPriority)) {
        case 0:
            return 1;
        case 1:
            return 5;
        case 2:
        case 3:
            return 10;
        case 4:
            return 100;
        default:
            return 10;
    }
}

std::string ResourceConfig::FormatPath(int32_t bundleId, bool exportPath) {
    return FormatPath(std::to_string(bundleId) + "." + BUNDLE_SUFFIX, exportPath);
}

std::string ResourceConfig::FormatPath(const std::string& name, bool exportPath) {
    if (exportPath)
        return PathTool::GetPersistentDataPath() + "/" + PATH_DIR_NAME + "/" + name;
    // The assets folder stands for the application package.
    return engine::Paths::AssetsPath().string() + "!assets/" + PATH_DIR_NAME + "/" + name;
}

}  // namespace resources
