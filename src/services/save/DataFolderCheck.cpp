/*
 * Proves that a folder can take save files by really using it. DataFolderProblem creates the
 * folder if needed, then creates, writes, flushes, closes and deletes a probe file, and describes
 * the first step that failed. CheckDataFolderWritable turns that into a logged error and a bool.
 */
#include "services/save/DataFolderCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/Format.h"
#include "engine/system/Log.h"

namespace services {

namespace {

// Hidden, and unlike any save file name, so a probe a crash left behind is harmless.
constexpr const char* ProbeFileName = ".trainarena-write-probe";

std::string Reason(const std::string& what, const std::filesystem::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

}  // namespace

std::optional<std::string> DataFolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return "cannot create " + folder.string() + ": " + ec.message();
    if (!std::filesystem::is_directory(folder, ec))
        return folder.string() + " is not a folder";
    const std::filesystem::path probe = folder / ProbeFileName;
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Reason("cannot create", probe, errno);
    const char byte = '1';
    // A write may get no further than the cache, so a full or failing disk can stay unnoticed
    // until fsync.
    const bool written = ::write(fd, &byte, 1) == 1 && ::fsync(fd) == 0;
    // The close and unlink below may overwrite errno, so the write's reason is kept first. Both
    // run even after a failed write, to release the descriptor and clear the probe away.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    const bool removed = ::unlink(probe.c_str()) == 0;
    if (!written)
        return Reason("cannot write", probe, writeError);
    if (!closed)
        return Reason("cannot write", probe, closeError);
    if (!removed)
        return Reason("cannot remove", probe, errno);
    return std::nullopt;
}

bool CheckDataFolderWritable(const std::filesystem::path& folder) {
    const std::optional<std::string> problem = DataFolderProblem(folder);
    if (!problem)
        return true;
    engine::Log::Error(
        core::Format("The data folder {0} cannot be written ({1}); progress cannot be saved",
                     folder.string(), *problem));
    return false;
}

}  // namespace services
