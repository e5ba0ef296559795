#include "services/save/SaveFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/Format.h"
#include "engine/system/Log.h"
#include "services/save/SaveFileError.h"
#include "services/save/SavePaths.h"

namespace services {

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now, reporting the result (close can report a late write error).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

[[noreturn]] void Fail(std::string what, const std::string& path, int error) {
    // Appended piece by piece: GCC 12 warns wrongly about chains of string +.
    what.append(" ").append(path).append(": ").append(std::strerror(error));
    throw SaveFileError(what);
}

void WriteAll(int fd, ByteView bytes, const std::string& path) {
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail("Cannot write", path, errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

void WriteTemp(const std::string& temp, std::span<const ByteView> parts) {
    FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0)
        Fail("Cannot create", temp, errno);
    for (ByteView part : parts)
        WriteAll(file.Get(), part, temp);
    if (::fsync(file.Get()) != 0)
        Fail("Cannot flush", temp, errno);
    if (!file.Close())
        Fail("Cannot close", temp, errno);
}

}  // namespace

void SyncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        folder = std::filesystem::current_path();
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0)
        Fail("Cannot open the folder of", path, errno);
    if (::fsync(dir.Get()) != 0)
        Fail("Cannot flush the folder of", path, errno);
}

void WriteFileReplacing(const std::string& path, std::span<const ByteView> parts) {
    WriteFileReplacingWith(path, parts, SyncFolderOf);
}

void WriteFileReplacingWith(const std::string& path, std::span<const ByteView> parts,
                            const FolderSync& syncFolder) {
    const std::string temp = GetTempPath(path);
    try {
        WriteTemp(temp, parts);
        if (std::rename(temp.c_str(), path.c_str()) != 0)
            Fail("Cannot replace", path, errno);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    // The path holds the whole new file now; at worst a power cut brings the old one back.
    try {
        syncFolder(path);
    } catch (const std::exception& e) {
        engine::Log::Warning(
            core::Format("{0}; the new file is kept as the save", std::string(e.what())));
    }
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::vector<std::uint8_t> ReadSaveFile(const std::string& path, std::size_t minimumBytes,
                                       std::uintmax_t maximumBytes) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        Fail("Cannot open", path, errno);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        Fail("Cannot read", path, errno);
    if (!S_ISREG(status.st_mode))
        throw SaveFileError("Not a regular file: " + path);
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size < minimumBytes)
        throw SaveFileError("File " + path + " is " + std::to_string(size) +
                            " bytes long, shorter than its " + std::to_string(minimumBytes) +
                            "-byte HMAC");
    if (size > maximumBytes)
        throw SaveFileError("File " + path + " is too large to be a save file");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.Get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("Cannot read", path, errno);
        }
        if (n == 0)
            throw SaveFileError("File " + path + " became shorter while it was read");
        got += static_cast<std::size_t>(n);
    }
    return bytes;
}

}  // namespace services
