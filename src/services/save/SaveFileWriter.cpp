#include "services/save/SaveFileWriter.h"

#include "core/Format.h"
#include "engine/system/Log.h"
#include "services/save/SavePaths.h"

namespace services {

void SyncFolderOf(const std::string& path) {
    SaveFileSystem::Posix()->FlushFolderOf(path);
}

void ReplaceFile(SaveFileSystem& files, const std::string& path, std::span<const ByteView> parts) {
    const std::string temp = GetTempPath(path);
    try {
        // Never write into a name another file may share (a link a cut-short pass left).
        files.Unlink(temp);
        files.WriteNew(temp, parts);
        files.FlushFile(temp);
        files.Rename(temp, path);
    } catch (...) {
        try {
            files.Unlink(temp);
        } catch (const std::exception&) {
            // The write's own error is the one worth reporting; the start-up sweep removes
            // the temporary file.
        }
        throw;
    }
}

void FlushFolderAfterReplace(const FolderSync& syncFolder, const std::string& path) {
    // The path holds the whole new file now; at worst a power cut brings the old one back.
    try {
        syncFolder(path);
    } catch (const std::exception& e) {
        engine::Log::Warning(
            core::Format("{0}; the new file is kept as the save", std::string(e.what())));
    }
}

void WriteFileReplacing(const std::string& path, std::span<const ByteView> parts) {
    WriteFileReplacingWith(path, parts, SyncFolderOf);
}

void WriteFileReplacingWith(const std::string& path, std::span<const ByteView> parts,
                            const FolderSync& syncFolder) {
    ReplaceFile(*SaveFileSystem::Posix(), path, parts);
    FlushFolderAfterReplace(syncFolder, path);
}

bool FileExists(const std::string& path) {
    return SaveFileSystem::Posix()->Exists(path);
}

std::vector<std::uint8_t> ReadSaveFile(const std::string& path, std::size_t minimumBytes,
                                       std::uintmax_t maximumBytes) {
    return SaveFileSystem::Posix()->Read(path, minimumBytes, maximumBytes);
}

}  // namespace services
