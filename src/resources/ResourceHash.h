#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace resources {

// The 64-bit identity of a resource path: FNV-1 over its UTF-16 code units, each lower-cased
// on its own and with '\' read as '/', so "Models\Role\A" and "models/role/a" are one
// resource.
class ResourceHash {
public:
    static constexpr uint64_t FNV_offset_basis = 0xcbf29ce484222325ULL;
    static constexpr uint64_t FNV_prime = 0x100000001b3ULL;

    // 0 for no path at all; the offset basis for the empty path. Paths are UTF-8.
    static uint64_t FNVHashForPath(std::string_view str);
    static uint64_t FNVHashForPath(const std::string& str) {
        return FNVHashForPath(std::string_view(str));
    }
    static uint64_t FNVHashForPath(const char* str);
    static uint64_t FNVHashForPath(std::u16string_view units);

    // The normalised form the hash reads (lower case, forward slashes). Equal results are one
    // shared string: the reference stays valid for the process.
    static const std::string& GetUniquePath(std::string_view str);

private:
    static std::u16string ms_strBuilder;
};

}  // namespace resources
