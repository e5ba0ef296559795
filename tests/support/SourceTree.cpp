#include "support/SourceTree.h"

#include <system_error>

#include "engine/system/Paths.h"

// Written by CMake into the build tree, so only this file's compile line names the source
// folder and every other test source stays the same from one clone to the next.
extern const char* const kTrainarenaSourceDir;

namespace testsupport {
namespace {

bool IsRepository(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir / "assets" / "Data" / "Common", ec) &&
           std::filesystem::is_directory(dir / "tests", ec);
}

std::filesystem::path FindUpwards() {
    for (std::filesystem::path dir = engine::Paths::ExecutableDir();; dir = dir.parent_path()) {
        if (IsRepository(dir))
            return dir;
        if (dir == dir.parent_path())
            return {};
    }
}

}  // namespace

std::filesystem::path SourceDir() {
    static const std::filesystem::path dir = [] {
        const std::filesystem::path configured(kTrainarenaSourceDir);
        return IsRepository(configured) ? configured : FindUpwards();
    }();
    return dir;
}

std::filesystem::path ShippedAssetsDir() {
    const std::filesystem::path source = SourceDir();
    return source.empty() ? source : source / "assets";
}

}  // namespace testsupport
