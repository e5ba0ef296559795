#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "services/save/SaveFileSystem.h"

namespace services {

// Writes one whole file from its parts, in order, replacing any earlier file at the path.
// Throws on failure. The storage writes through one of these, so tests can make a write
// fail.
using SaveFileWriter =
    std::function<void(const std::string& path, std::span<const ByteView> parts)>;

// Flushes the folder of the path to disk, so a rename in it is durable. Throws
// SaveFileError naming the path and the system's reason.
void SyncFolderOf(const std::string& path);
using FolderSync = std::function<void(const std::string& path)>;

// The writer the game uses: the parts go to "<path>.tmp", which is flushed to disk and
// renamed over the path, and the folder is flushed too, so the path always holds either the
// old file or the whole new one, even if the process dies half-way. Throws SaveFileError
// naming the path and the system's reason; the temporary file is removed on failure.
// Once the rename has succeeded the new file is the save: a failing folder flush (through
// `syncFolder` in the second form) is logged as a warning only.
void WriteFileReplacing(const std::string& path, std::span<const ByteView> parts);
// The same steps one by one, for a storage that writes several files and flushes their
// folder once, after the last rename. ReplaceFile writes "<path>.tmp", flushes it and
// renames it over the path (the temporary file is removed on failure); the folder flush
// logs its failure as the warning above.
void ReplaceFile(SaveFileSystem& files, const std::string& path, std::span<const ByteView> parts);
void FlushFolderAfterReplace(const FolderSync& syncFolder, const std::string& path);
void WriteFileReplacingWith(const std::string& path, std::span<const ByteView> parts,
                            const FolderSync& syncFolder);

// Whether something exists at the path; false when that cannot be told.
bool FileExists(const std::string& path);

// Reads a whole save file, its length checked before anything is read: it must be a regular
// file holding at least `minimumBytes` (the HMAC it ends with) and at most `maximumBytes`.
// Throws SaveFileError naming the path and the broken rule or the system's reason.
std::vector<std::uint8_t> ReadSaveFile(const std::string& path, std::size_t minimumBytes,
                                       std::uintmax_t maximumBytes);

}  // namespace services
