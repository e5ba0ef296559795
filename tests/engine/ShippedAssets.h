#pragma once

#include <filesystem>
#include <system_error>

#include "support/SourceTree.h"

namespace engine::testing {

// The repository's shipped assets. Empty when there is none.
inline std::filesystem::path ShippedAssetsFolder() {
    return testsupport::ShippedAssetsDir();
}

}  // namespace engine::testing
