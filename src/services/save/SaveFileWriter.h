#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace services {

using ByteView = std::span<const std::uint8_t>;

// Writes one whole file from its parts, in order, replacing any earlier file at the path.
// Throws on failure. The storage writes through one of these, so tests can make a write
// fail.
using SaveFileWriter =
    std::function<void(const std::string& path, std::span<const ByteView> parts)>;

// The writer the game uses: the parts go to "<path>.tmp", which is flushed to disk and
// renamed over the path, and the folder is flushed too, so the path always holds either the
// old file or the whole new one, even if the process dies half-way. Throws SaveFileError
// naming the path and the system's reason; the temporary file is removed on failure.
void WriteFileReplacing(const std::string& path, std::span<const ByteView> parts);

// Reads a whole file. Throws SaveFileError when it cannot be read.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

}  // namespace services
