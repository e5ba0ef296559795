/*
 * Loads save files with a fall-back to their backup, and saves by encoding the text, rotating the
 * previous file and then writing the new one. The set of trusted paths joins the two halves: a
 * verified load or a finished save adds a path, and the rotation looks it up to decide which name
 * the old file gets. One mutex guards that set, the writer and the pass flags. It is released
 * before any file work, so it does not order whole saves against each other.
 */
#include "services/save/SaveFileStore.h"

#include <system_error>
#include <utility>

#include "core/Format.h"
#include "engine/system/Log.h"
#include "services/save/SavePaths.h"

namespace services {

SaveFileStore::SaveFileStore(std::filesystem::path folder, std::shared_ptr<const SaveCipher> cipher,
                             std::shared_ptr<SaveFileSystem> files)
    : folder_(std::move(folder)), cipher_(std::move(cipher)), files_(std::move(files)) {}

// Clears the record too, so the pass answers only for files replaced after it opened. A second
// pass opened inside it would wipe what the first had recorded.
SaveFileStore::Pass::Pass(SaveFileStore& store) : store_(store) {
    const std::lock_guard lock(store_.mutex_);
    store_.passOpen_ = true;
    store_.replacedInPass_ = false;
}

// Also runs when a save inside the pass throws, so files replaced before the failure still get
// their folder flush.
SaveFileStore::Pass::~Pass() {
    store_.ClosePass();
}

void SaveFileStore::ClosePass() {
    bool replaced = false;
    {
        // Both flags are taken and reset under one lock: a save on another thread is either
        // counted in this pass or finds it closed and flushes for itself. The flush waits until
        // the lock is gone, because a disk can be slow.
        const std::lock_guard lock(mutex_);
        replaced = replacedInPass_;
        passOpen_ = false;
        replacedInPass_ = false;
    }
    if (replaced)
        FlushFolderAfterReplace([this](const std::string& path) { files_->FlushFolderOf(path); },
                                GetPath(""));
}

std::string SaveFileStore::GetPath(std::string_view fileName) const {
    return GetSavePath(folder_, fileName);
}

void SaveFileStore::SetWriter(SaveFileWriter writer) {
    const std::lock_guard lock(mutex_);
    writer_ = std::move(writer);
}

SaveFileWriter SaveFileStore::Writer() const {
    // Gives a copy, so a save can run it without holding the lock while SetWriter installs
    // another.
    const std::lock_guard lock(mutex_);
    return writer_;
}

bool SaveFileStore::Exists(const std::string& path) const {
    return files_->Exists(path);
}

void SaveFileStore::MarkTrusted(const std::string& path) {
    const std::lock_guard lock(mutex_);
    trusted_.insert(path);
}

void SaveFileStore::MarkUntrusted(const std::string& path) {
    const std::lock_guard lock(mutex_);
    trusted_.erase(path);
}

bool SaveFileStore::IsTrusted(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    return trusted_.contains(path);
}

std::optional<std::string> SaveFileStore::TryLoadJsonText(const std::string& path) {
    if (!Exists(path))
        return std::nullopt;
    std::optional<std::string> text = SaveHelper::LoadTextEx(*files_, path, cipher_.get());
    if (text)
        MarkTrusted(path);
    return text;
}

std::optional<std::string> SaveFileStore::LoadJsonText(const std::string& path) {
    if (std::optional<std::string> text = TryLoadJsonText(path))
        return text;
    // Success here trusts the backup's path, not the main one. A main file that never verified is
    // therefore set aside at the next save instead of replacing this backup.
    return TryLoadJsonText(GetBackupPath(path));
}

void SaveFileStore::SaveJsonText(std::string_view json, const std::string& path) {
    // Encoding first: without a cipher nothing on disk is touched.
    const SaveFileBytes file = SaveHelper::Encode(json, cipher_.get());
    // Must come before the write, while the path still names the old file. The rotation leaves
    // that name in place, so if the write then fails in ReplaceFile, the old file is still there.
    Rotate(path);
    if (const SaveFileWriter writer = Writer()) {
        SaveHelper::WriteEncoded(file, path, writer);
    } else {
        const ByteView parts[] = {file.payload, file.mac};
        ReplaceFile(*files_, path, parts);
    }
    MarkTrusted(path);
    bool inPass = false;
    {
        // Reading the pass state and recording the replacement is one step, so ClosePass cannot
        // run between them and miss this file.
        const std::lock_guard lock(mutex_);
        inPass = passOpen_;
        replacedInPass_ = replacedInPass_ || passOpen_;
    }
    if (!inPass)
        FlushFolderAfterReplace([this](const std::string& p) { files_->FlushFolderOf(p); }, path);
}

void SaveFileStore::Rotate(const std::string& path) {
    if (!Exists(path))
        return;
    // Nothing is caught on this branch: if the backup cannot be made, the save stops before the
    // path is replaced.
    if (IsTrusted(path)) {
        KeepAs(path, GetBackupPath(path));
        return;
    }
    // Never over the backup: that may be the only good copy left.
    const std::string aside = GetBadPath(path);
    try {
        if (KeepAs(path, aside))
            engine::Log::Warning(
                core::Format("Save file {0} was not verified; kept it as {1}", path, aside));
    } catch (const std::exception& e) {
        // Keeping it is a courtesy; it must not stop the new save.
        engine::Log::Warning(core::Format("Could not keep unverified save file {0}: {1}", path,
                                          std::string(e.what())));
    }
}

bool SaveFileStore::KeepAs(const std::string& path, const std::string& target) {
    // Checked as the loader checks it: a file too large to be a save is kept nowhere.
    try {
        // The minimum of 0 lets even an empty or cut-off file be kept; only one above 64 MiB is
        // turned away. A failing Size ends in the same handler.
        CheckSaveFileSize(path, files_->Size(path), 0, SaveHelper::MaxFileBytes);
    } catch (const std::exception& e) {
        engine::Log::Warning(core::Format("Save file {0} is replaced without a copy: {1}", path,
                                          std::string(e.what())));
        return false;
    }
    // The file gets a second, temporary name that is then renamed over the target, so the
    // target holds either its old file or this one, and no byte is copied.
    const std::string temp = GetTempPath(target);
    // Link refuses a name that exists, so a leftover has to go first. POSIX rename does nothing
    // when both names already mean the same file, which can leave one when a save is retried after
    // a failed write.
    files_->Unlink(temp);
    if (!files_->Link(path, temp)) {
        // No hard links on this file system: a copy.
        const std::vector<std::uint8_t> previous = files_->Read(path, 0, SaveHelper::MaxFileBytes);
        const ByteView parts[] = {previous};
        files_->WriteNew(temp, parts);
        // Only a copy has new bytes to flush, and they must be on disk before the rename puts them
        // in place of the old target.
        files_->FlushFile(temp);
    }
    files_->Rename(temp, target);
    return true;
}

int SaveFileStore::RemoveLeftoverTempFiles(const std::vector<std::string>& fileNames) const {
    int removed = 0;
    for (const std::string& name : fileNames) {
        const std::string path = GetPath(name);
        // Up to three files go for each name, one for each place a temporary file can be made: the
        // save, its backup and its ".bad" file. A failure is logged and the sweep goes on.
        for (const std::string& file : {path, GetBackupPath(path), GetBadPath(path)}) {
            try {
                if (files_->Unlink(GetTempPath(file)))
                    ++removed;
            } catch (const std::exception& e) {
                engine::Log::Warning(e.what());
            }
        }
    }
    return removed;
}

}  // namespace services
