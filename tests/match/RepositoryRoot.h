#pragma once

#include <filesystem>

#include "support/SourceTree.h"

namespace match::testing {

// The repository folder holding the shipped assets and the test trains.
inline std::filesystem::path RepositoryRoot() {
    return testsupport::SourceDir();
}

}  // namespace match::testing
