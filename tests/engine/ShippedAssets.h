#pragma once

#include <filesystem>
#include <system_error>

#include "engine/system/Paths.h"

namespace engine::testing {

// The repository's assets: the "assets" link beside the test binary, else the first
// "assets" folder holding the tables on the way up from the binary's folder (a build tree
// inside the repository). Empty when there is none.
inline std::filesystem::path ShippedAssetsFolder() {
    std::error_code ec;
    for (std::filesystem::path dir = Paths::ExecutableDir();; dir = dir.parent_path()) {
        const std::filesystem::path candidate = dir / "assets";
        if (std::filesystem::is_directory(candidate / "Data" / "Common", ec))
            return candidate;
        if (dir == dir.parent_path())
            return {};
    }
}

}  // namespace engine::testing
