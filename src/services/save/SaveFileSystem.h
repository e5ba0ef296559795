#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace services {

using ByteView = std::span<const std::uint8_t>;

// The few file operations the save storage is made of, so that tests can stand a model of
// a disk that loses power beneath it. Each operation throws SaveFileError naming the path
// and the system's reason when it fails.
class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;

    // Creates the file, or empties an existing one, and writes the parts in order. The
    // bytes are not yet durable: see FlushFile.
    virtual void WriteNew(const std::string& path, std::span<const ByteView> parts) = 0;
    // Makes the file's contents durable (not its name: see FlushFolder).
    virtual void FlushFile(const std::string& path) = 0;
    // Renames `from` over `to`, replacing whatever `to` named.
    virtual void Rename(const std::string& from, const std::string& to) = 0;
    // Gives the file at `existing` a second name, `added`, which must not exist yet.
    // Returns false, touching nothing, when the file system has no hard links.
    virtual bool Link(const std::string& existing, const std::string& added) = 0;
    // Removes the name; false when there was none.
    virtual bool Unlink(const std::string& path) = 0;
    // Makes the names in the folder of the path durable (the renames and links in it).
    virtual void FlushFolderOf(const std::string& path) = 0;
    // The whole file, its length checked before anything is read (see CheckSaveFileSize).
    virtual std::vector<std::uint8_t> Read(const std::string& path, std::size_t minimumBytes,
                                           std::uintmax_t maximumBytes) = 0;
    // The length of the file in bytes.
    virtual std::uintmax_t Size(const std::string& path) = 0;
    // Whether something exists at the path; false when that cannot be told.
    virtual bool Exists(const std::string& path) = 0;

    // The real file system, through POSIX calls.
    static std::shared_ptr<SaveFileSystem> Posix();
};

// Throws SaveFileError unless a file of `size` bytes can be a save file: at least
// `minimumBytes` (the HMAC it ends with) and at most `maximumBytes`.
void CheckSaveFileSize(const std::string& path, std::uintmax_t size, std::size_t minimumBytes,
                       std::uintmax_t maximumBytes);

}  // namespace services
