#include "services/save/SavePaths.h"

#include "core/Format.h"

namespace services {

std::string GetSavePath(const std::filesystem::path& folder, std::string_view fileName) {
    return core::Format("{0}/{1}", folder.string(), std::string(fileName));
}

std::string GetBackupPath(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string folder = file.parent_path().string();
    // A bare file name keeps its backup beside it, not in the root folder.
    if (folder.empty())
        return "_" + file.filename().string();
    return core::Format("{0}/_{1}", folder, file.filename().string());
}

std::string GetTempPath(const std::string& path) {
    return path + ".tmp";
}

std::string GetBadPath(const std::string& path) {
    return path + ".bad";
}

}  // namespace services
