#pragma once

#include <filesystem>

namespace testsupport {

// The repository the tests and benchmarks were built from, as CMake knew it; when that
// folder is gone (a moved build tree), the first folder holding the shipped assets and the
// tests on the way up from the running binary. Empty when neither is found.
std::filesystem::path SourceDir();

// The shipped assets of that repository ("assets" under SourceDir()); empty without one.
std::filesystem::path ShippedAssetsDir();

}  // namespace testsupport
