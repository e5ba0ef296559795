#pragma once

#include <filesystem>

#include "engine/system/Paths.h"

namespace match::testing {

// The repository folder holding the shipped assets and the test trains, found on the way up
// from the running binary (a test or a benchmark).
inline std::filesystem::path RepositoryRoot() {
    std::error_code ec;
    for (std::filesystem::path dir = engine::Paths::ExecutableDir();; dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / "assets" / "Prefabs" / "level", ec) &&
            std::filesystem::is_directory(dir / "tests" / "match" / "fixtures", ec))
            return dir;
        if (dir == dir.parent_path())
            return {};
    }
}

}  // namespace match::testing
