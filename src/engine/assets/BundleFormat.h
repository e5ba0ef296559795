#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The asset bundle file format (written down in docs/engine.md, "Assets and bundles"), all
// numbers little-endian:
//
//   header (20 bytes): "TABUNDLE", u32 format version (1), u32 table size, u32 CRC-32 of the
//                      table
//   table:             u16 length + bundle name, u32 entry count, then per entry:
//                      u16 length + asset name, u16 length + extension (".json", or empty),
//                      u64 data offset (from the start of the file), u64 data size,
//                      u32 CRC-32 of the data
//   data:              the entries' bytes
//
// Reading checks every length and offset against the file and every checksum, so a
// truncated or damaged file is refused with a message, never read past its end.
namespace bundleformat {

inline constexpr char kMagic[8] = {'T', 'A', 'B', 'U', 'N', 'D', 'L', 'E'};
inline constexpr uint32_t kVersion = 1;
inline constexpr size_t kHeaderSize = 20;

// CRC-32 (IEEE 802.3, as zip and PNG use).
uint32_t Crc32(std::span<const uint8_t> bytes);

struct Entry {
    std::string name;
    std::string extension;
    uint64_t offset = 0;
    uint64_t size = 0;
};

struct Layout {
    std::string bundleName;
    std::vector<Entry> entries;
};

// Checks a whole bundle file and gives its layout, or nullopt with `error` set.
std::optional<Layout> Read(std::span<const uint8_t> file, std::string& error);

struct Input {
    std::string name;
    std::string extension;
    std::span<const uint8_t> data;
};

// The bytes of a bundle holding these entries, in this order.
std::vector<uint8_t> Write(std::string_view bundleName, std::span<const Input> entries);

}  // namespace bundleformat
}  // namespace engine
