#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/save/SaveFileSystem.h"

namespace savetest {

// Thrown by every call once the power is cut.
class PowerCut : public std::runtime_error {
public:
    PowerCut() : std::runtime_error("the power is off") {}
};

// An in-memory disk that knows what a power cut would keep: per file, its contents as last
// flushed and as written since; per folder, its names as last flushed and as they stand.
// Files are shared by their names (hard links) as on a real disk.
//
// CutAfter(k) lets k more changing calls through (writes, flushes, renames, links, removals)
// and cuts the power at the next one: that call and every later one throws PowerCut.
// AfterCut() is the disk as it comes back: only what was flushed, names by their folder's
// flush and contents by their file's, or, torn, with the last unflushed write kept in part,
// cut at a 512-byte boundary, as a drive may leave it.
class PowerLossFileSystem : public services::SaveFileSystem {
public:
    enum class Op { WriteNew, FlushFile, Rename, Link, Unlink, FlushFolder };
    enum class Cut { FlushedOnly, TornLastWrite };

    void WriteNew(const std::string& path, std::span<const services::ByteView> parts) override;
    void FlushFile(const std::string& path) override;
    void Rename(const std::string& from, const std::string& to) override;
    bool Link(const std::string& existing, const std::string& added) override;
    bool Unlink(const std::string& path) override;
    void FlushFolderOf(const std::string& path) override;
    std::vector<std::uint8_t> Read(const std::string& path, std::size_t minimumBytes,
                                   std::uintmax_t maximumBytes) override;
    std::uintmax_t Size(const std::string& path) override;
    bool Exists(const std::string& path) override;

    // Changing calls made so far.
    int ChangingCalls() const;
    void CutAfter(int changingCalls);
    bool PowerIsCut() const;
    // Makes the first call of that kind on that path fail with SaveFileError ("disk full"),
    // as a real disk error would; the calls after it work again.
    void FailOnce(Op op, const std::string& path);
    // Without hard links, as some file systems are.
    void DisableLinks();

    // What survives: a disk holding only what was durable, everything of it durable.
    std::shared_ptr<PowerLossFileSystem> AfterCut(Cut cut) const;
    // A copy with everything made durable, as after a clean shutdown.
    std::shared_ptr<PowerLossFileSystem> Durable() const;

    // The file's current bytes; nullopt when the name does not exist.
    std::optional<std::vector<std::uint8_t>> Contents(const std::string& path) const;
    void Overwrite(const std::string& path, std::vector<std::uint8_t> bytes);

private:
    struct File {
        std::vector<std::uint8_t> durable;
        std::vector<std::uint8_t> current;
        bool unflushed = false;
    };
    using Names = std::map<std::string, std::shared_ptr<File>>;

    // Counts a changing call; throws when the power goes or the call is made to fail.
    void Change(Op op, const std::string& path);
    void Check() const;
    std::shared_ptr<File> Find(const std::string& path) const;
    // A disk whose names are `names`, each file holding `contents` of the old one, durable.
    static std::shared_ptr<PowerLossFileSystem> Rebuilt(
        const Names& names, const std::function<std::vector<std::uint8_t>(const File&)>& contents);

    mutable std::mutex mutex_;
    Names names_;
    Names durableNames_;
    std::shared_ptr<File> lastWrite_;
    int calls_ = 0;
    std::optional<int> cutAfter_;
    bool cut_ = false;
    bool links_ = true;
    std::optional<std::pair<Op, std::string>> failOnce_;
};

}  // namespace savetest
