/*
 * Simulates a disk in memory that can lose power between two operations. Each file has its current
 * bytes and its durable bytes, and the names are likewise kept twice: as programs see them and as
 * they would survive a cut. Flushing a file makes its bytes durable, and flushing its folder makes
 * the names durable, so a save needs both. Operations that change the disk pass through Change,
 * which counts them and triggers the planned cut or failure. After a cut, AfterCut builds a new
 * disk from what was durable.
 */
#include "PowerLossFileSystem.h"

#include <filesystem>

#include "services/save/SaveFileError.h"

namespace savetest {

namespace {

std::string FolderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

}  // namespace

// Once the power is cut, the file operations keep throwing. The methods with which a test inspects
// the disk, such as Contents and AfterCut, do not call this and still work. The caller holds the
// mutex.
void PowerLossFileSystem::Check() const {
    if (cut_)
        throw PowerCut();
}

// Must be called with the mutex held and before the operation touches any state, so that an
// exception leaves the disk as it was.
void PowerLossFileSystem::Change(Op op, const std::string& path) {
    Check();
    if (cutAfter_ && calls_ >= *cutAfter_) {
        cut_ = true;
        throw PowerCut();
    }
    // Counted before the planned failure is looked at, so a call that fails with a full disk still
    // counts as one.
    ++calls_;
    if (failOnce_ && failOnce_->first == op && failOnce_->second == path) {
        // Cleared before throwing, so the same operation succeeds when it is tried again.
        failOnce_.reset();
        throw services::SaveFileError("disk full: " + path);
    }
}

std::shared_ptr<PowerLossFileSystem::File> PowerLossFileSystem::Find(
    const std::string& path) const {
    const auto it = names_.find(path);
    return it == names_.end() ? nullptr : it->second;
}

void PowerLossFileSystem::WriteNew(const std::string& path,
                                   std::span<const services::ByteView> parts) {
    const std::lock_guard lock(mutex_);
    Change(Op::WriteNew, path);
    // An existing file is rewritten in place, so other names linked to it see the new bytes too.
    // Its durable bytes stay the old ones until FlushFile.
    std::shared_ptr<File>& file = names_[path];
    if (!file)
        file = std::make_shared<File>();
    file->current.clear();
    for (services::ByteView part : parts)
        file->current.insert(file->current.end(), part.begin(), part.end());
    file->unflushed = true;
    lastWrite_ = file;
}

void PowerLossFileSystem::FlushFile(const std::string& path) {
    const std::lock_guard lock(mutex_);
    Change(Op::FlushFile, path);
    const std::shared_ptr<File> file = Find(path);
    if (!file)
        throw services::SaveFileError("Cannot open " + path);
    file->durable = file->current;
    file->unflushed = false;
}

void PowerLossFileSystem::Rename(const std::string& from, const std::string& to) {
    const std::lock_guard lock(mutex_);
    // A failure planned for a rename is matched against the target path, not the source.
    Change(Op::Rename, to);
    const std::shared_ptr<File> file = Find(from);
    if (!file)
        throw services::SaveFileError("Cannot replace " + to);
    // Only the current names change. Until the folder is flushed, a cut brings back the old name
    // and whatever the target held before.
    names_.erase(from);
    names_[to] = file;
}

bool PowerLossFileSystem::Link(const std::string& existing, const std::string& added) {
    const std::lock_guard lock(mutex_);
    // A disk without links answers false and changes nothing, so the call is not counted as a
    // changing one.
    if (!links_) {
        Check();
        return false;
    }
    Change(Op::Link, added);
    const std::shared_ptr<File> file = Find(existing);
    if (!file || names_.contains(added))
        throw services::SaveFileError("Cannot link " + added);
    // Both names share one file object, as hard links do, so flushing through either makes the
    // same bytes durable.
    names_[added] = file;
    return true;
}

bool PowerLossFileSystem::Unlink(const std::string& path) {
    const std::lock_guard lock(mutex_);
    Check();
    if (!names_.contains(path))
        return false;  // nothing changes on disk
    Change(Op::Unlink, path);
    names_.erase(path);
    return true;
}

void PowerLossFileSystem::FlushFolderOf(const std::string& path) {
    const std::lock_guard lock(mutex_);
    Change(Op::FlushFolder, path);
    const std::string folder = FolderOf(path);
    // The folder's durable names are dropped first and then copied again. Copying alone would
    // leave names that were renamed or unlinked since the last flush.
    std::erase_if(durableNames_,
                  [&](const auto& entry) { return FolderOf(entry.first) == folder; });
    for (const auto& [name, file] : names_)
        if (FolderOf(name) == folder)
            durableNames_[name] = file;
}

std::vector<std::uint8_t> PowerLossFileSystem::Read(const std::string& path,
                                                    std::size_t minimumBytes,
                                                    std::uintmax_t maximumBytes) {
    const std::lock_guard lock(mutex_);
    Check();
    const std::shared_ptr<File> file = Find(path);
    if (!file)
        throw services::SaveFileError("Cannot open " + path + ": No such file or directory");
    services::CheckSaveFileSize(path, file->current.size(), minimumBytes, maximumBytes);
    return file->current;
}

std::uintmax_t PowerLossFileSystem::Size(const std::string& path) {
    const std::lock_guard lock(mutex_);
    Check();
    const std::shared_ptr<File> file = Find(path);
    if (!file)
        throw services::SaveFileError("Cannot read " + path);
    return file->current.size();
}

bool PowerLossFileSystem::Exists(const std::string& path) {
    const std::lock_guard lock(mutex_);
    Check();
    return names_.contains(path);
}

int PowerLossFileSystem::ChangingCalls() const {
    const std::lock_guard lock(mutex_);
    return calls_;
}

void PowerLossFileSystem::CutAfter(int changingCalls) {
    const std::lock_guard lock(mutex_);
    // Counts from now on: after 5 calls, CutAfter(3) gives 8, so calls 6 to 8 go through and the
    // next one cuts the power.
    cutAfter_ = calls_ + changingCalls;
}

bool PowerLossFileSystem::PowerIsCut() const {
    const std::lock_guard lock(mutex_);
    return cut_;
}

void PowerLossFileSystem::FailOnce(Op op, const std::string& path) {
    const std::lock_guard lock(mutex_);
    failOnce_ = std::make_pair(op, path);
}

void PowerLossFileSystem::DisableLinks() {
    const std::lock_guard lock(mutex_);
    links_ = false;
}

std::shared_ptr<PowerLossFileSystem> PowerLossFileSystem::Rebuilt(
    const Names& names, const std::function<std::vector<std::uint8_t>(const File&)>& contents) {
    auto disk = std::make_shared<PowerLossFileSystem>();
    // One new file for each old one, shared by the same names.
    std::map<const File*, std::shared_ptr<File>> copies;
    // The copies are keyed by the old file object, so names that were linked before are linked on
    // the new disk as well, and later changes do not reach the old one.
    for (const auto& [name, file] : names) {
        std::shared_ptr<File>& copy = copies[file.get()];
        if (!copy) {
            copy = std::make_shared<File>();
            copy->durable = copy->current = contents(*file);
        }
        disk->names_[name] = copy;
    }
    // The new disk starts with nothing pending: its names and bytes are all durable.
    disk->durableNames_ = disk->names_;
    return disk;
}

std::shared_ptr<PowerLossFileSystem> PowerLossFileSystem::AfterCut(Cut cut) const {
    const std::lock_guard lock(mutex_);
    return Rebuilt(durableNames_, [&](const File& file) {
        // Tearing affects just the file written last, and only while it is unflushed. It shows on
        // the new disk only if a durable name leads to that file.
        if (cut == Cut::TornLastWrite && &file == lastWrite_.get() && file.unflushed) {
            // The new bytes reached the disk up to a sector boundary; the rest is lost.
            const std::size_t kept = file.current.size() / 2 / 512 * 512;
            // For 3000 bytes the half is 1500, which holds two whole sectors, so 1024 bytes
            // remain. A file under 1024 bytes is left empty.
            return std::vector<std::uint8_t>(file.current.begin(), file.current.begin() + kept);
        }
        return file.durable;
    });
}

// Copies the disk as if everything had been flushed, using the current names and bytes instead of
// the durable ones.
std::shared_ptr<PowerLossFileSystem> PowerLossFileSystem::Durable() const {
    const std::lock_guard lock(mutex_);
    return Rebuilt(names_, [](const File& file) { return file.current; });
}

std::optional<std::vector<std::uint8_t>> PowerLossFileSystem::Contents(
    const std::string& path) const {
    const std::lock_guard lock(mutex_);
    const std::shared_ptr<File> file = Find(path);
    if (!file)
        return std::nullopt;
    return file->current;
}

// Places bytes directly on the disk, for example to damage a save. It skips Change, so it is not
// counted and cannot trigger a cut, and the result is durable at once.
void PowerLossFileSystem::Overwrite(const std::string& path, std::vector<std::uint8_t> bytes) {
    const std::lock_guard lock(mutex_);
    std::shared_ptr<File>& file = names_[path];
    // A new file, so the names sharing the old one keep it.
    file = std::make_shared<File>();
    file->durable = file->current = std::move(bytes);
    durableNames_[path] = file;
}

}  // namespace savetest
