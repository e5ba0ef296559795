/*
 * Carries out the storage's file operations with POSIX calls and holds the size check that reading
 * and rotation share. No state is kept between calls: an operation that needs a descriptor opens
 * the path itself and lets FileDescriptor close it. Failed system calls become a SaveFileError
 * through Fail, except where a result such as false has its own meaning. Durability is left to the
 * caller, who must write, flush the file, rename it and then flush the folder, in that order.
 */
#include "services/save/SaveFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "services/save/SaveFileError.h"

namespace services {

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        // Negative after a failed open or an earlier Close; there is nothing to close then.
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now, reporting the result (close can report a late write error).
    bool Close() {
        // Forgotten before closing, so the destructor cannot close the same number again; by then
        // it could belong to a file another thread opened.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Never returns, which is why Link and Unlink can end in a call to it without a return value.
[[noreturn]] void Fail(std::string what, const std::string& path, int error) {
    // Appended piece by piece: GCC 12 warns wrongly about chains of string +.
    what.append(" ").append(path).append(": ").append(std::strerror(error));
    throw SaveFileError(what);
}

void WriteAll(int fd, ByteView bytes, const std::string& path) {
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    // One write may take fewer bytes than asked. With 100 bytes left and 60 taken, data moves on
    // by 60 and the next round offers the other 40.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal came before any byte was written, so the same range is tried again.
            if (errno == EINTR)
                continue;
            Fail("Cannot write", path, errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

std::filesystem::path FolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name such as "a.sav" has no parent part and means the current folder; "saves/a.sav"
    // gives "saves".
    return folder.empty() ? std::filesystem::current_path() : folder;
}

class PosixSaveFileSystem final : public SaveFileSystem {
public:
    void WriteNew(const std::string& path, std::span<const ByteView> parts) override {
        // O_TRUNC empties the file itself, so every hard link to it would lose its contents.
        // ReplaceFile and KeepAs unlink the temporary name first for that reason.
        FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (file.Get() < 0)
            Fail("Cannot create", path, errno);
        for (ByteView part : parts)
            WriteAll(file.Get(), part, path);
        // Closed by hand because the destructor would drop the result, and with it a late write
        // error.
        if (!file.Close())
            Fail("Cannot close", path, errno);
    }

    void FlushFile(const std::string& path) override {
        // fsync flushes the file, not the descriptor: any open one will do.
        FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (file.Get() < 0)
            Fail("Cannot open", path, errno);
        if (::fsync(file.Get()) != 0)
            Fail("Cannot flush", path, errno);
    }

    void Rename(const std::string& from, const std::string& to) override {
        if (std::rename(from.c_str(), to.c_str()) != 0)
            Fail("Cannot replace", to, errno);
    }

    bool Link(const std::string& existing, const std::string& added) override {
        if (::link(existing.c_str(), added.c_str()) == 0)
            return true;
        // These mean that a link cannot be made here (no support, another device, too many links),
        // and KeepAs answers false with a copy. Anything else, such as a name already taken,
        // throws.
        if (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV || errno == EMLINK)
            return false;
        Fail("Cannot link", added, errno);
    }

    bool Unlink(const std::string& path) override {
        if (::unlink(path.c_str()) == 0)
            return true;
        // A missing name is no error, so callers can clean up without checking first.
        if (errno == ENOENT)
            return false;
        Fail("Cannot remove", path, errno);
    }

    void FlushFolderOf(const std::string& path) override {
        FileDescriptor dir(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.Get() < 0)
            Fail("Cannot open the folder of", path, errno);
        if (::fsync(dir.Get()) != 0)
            Fail("Cannot flush the folder of", path, errno);
    }

    std::vector<std::uint8_t> Read(const std::string& path, std::size_t minimumBytes,
                                   std::uintmax_t maximumBytes) override {
        FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (file.Get() < 0)
            Fail("Cannot open", path, errno);
        struct stat status {};
        // Asks the open descriptor, not the path, so type and length belong to the file being read
        // even if another is renamed over the path meanwhile.
        if (::fstat(file.Get(), &status) != 0)
            Fail("Cannot read", path, errno);
        if (!S_ISREG(status.st_mode))
            throw SaveFileError("Not a regular file: " + path);
        // Comes before the buffer is allocated, so an oversized file costs no memory.
        CheckSaveFileSize(path, static_cast<std::uintmax_t>(status.st_size), minimumBytes,
                          maximumBytes);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
        std::size_t got = 0;
        // A read may return less than asked, so got marks where the next one continues. Bytes
        // appended after fstat are not read.
        while (got < bytes.size()) {
            const ssize_t n = ::read(file.Get(), bytes.data() + got, bytes.size() - got);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                Fail("Cannot read", path, errno);
            }
            // End of file before the expected length. Without this check the loop would never end.
            if (n == 0)
                throw SaveFileError("File " + path + " became shorter while it was read");
            got += static_cast<std::size_t>(n);
        }
        return bytes;
    }

    std::uintmax_t Size(const std::string& path) override {
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0)
            Fail("Cannot read", path, errno);
        return static_cast<std::uintmax_t>(status.st_size);
    }

    bool Exists(const std::string& path) override {
        // With an error code the query gives false instead of throwing.
        std::error_code ec;
        return std::filesystem::exists(path, ec);
    }
};

}  // namespace

std::shared_ptr<SaveFileSystem> SaveFileSystem::Posix() {
    // Built once, even when first calls coincide, and shared by all callers; it has no fields they
    // could disturb.
    static const std::shared_ptr<SaveFileSystem> posix = std::make_shared<PosixSaveFileSystem>();
    return posix;
}

// Both limits are inclusive: with a minimum of 20, a size of 19 throws and 20 passes. A minimum of
// 0 switches the lower check off.
void CheckSaveFileSize(const std::string& path, std::uintmax_t size, std::size_t minimumBytes,
                       std::uintmax_t maximumBytes) {
    if (size < minimumBytes)
        throw SaveFileError("File " + path + " is " + std::to_string(size) +
                            " bytes long, shorter than its " + std::to_string(minimumBytes) +
                            "-byte HMAC");
    if (size > maximumBytes)
        throw SaveFileError("File " + path + " is too large to be a save file");
}

}  // namespace services
