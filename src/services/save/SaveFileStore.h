#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "services/save/SaveCipher.h"
#include "services/save/SaveFileWriter.h"
#include "services/save/SaveHelper.h"
#include "services/save/SavePaths.h"

namespace services {

// The save files of one folder: loading with a fall-back to the backup, and saving with the
// backup rotation. A file is replaced only through "<name>.tmp" (flushed, then renamed over
// it), after the previous file was copied to its "_<name>" backup.
//
// Only a trusted file is ever copied over a backup, so a damaged file can never destroy the
// good copy behind it. A file is trusted once it verified on a load through this store,
// once this store wrote it, or when the caller says so (MarkTrusted). A file that is about
// to be replaced but is not trusted is kept aside as "<name>.bad" (the latest one only)
// and the backup is left as it was.
//
// The backup is the previous file itself under a second name (a hard link renamed over the
// backup), so a save writes each file's bytes once. A pass of several files flushes their
// folder once, after its last rename (see Pass).
//
// Loads run on the main thread and saves on the save worker; every member may be called
// from any thread.
class SaveFileStore {
public:
    // `cipher` may be null (no encryption service): then every load fails as corrupted and
    // every save throws before a file is touched.
    SaveFileStore(std::filesystem::path folder, std::shared_ptr<const SaveCipher> cipher,
                  std::shared_ptr<SaveFileSystem> files = SaveFileSystem::Posix());

    // Saves made while a pass is open leave the folder flush to the pass, which flushes
    // once when it closes, if any file was replaced. Passes do not nest.
    class Pass {
    public:
        explicit Pass(SaveFileStore& store);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        SaveFileStore& store_;
    };

    // "{0}/{1}" with the folder and the file name.
    std::string GetPath(std::string_view fileName) const;

    // Replaces how the new files are written (tests make writes fail through it); an empty
    // writer restores the store's own.
    void SetWriter(SaveFileWriter writer);

    // Whether something exists at the path, through the store's file system.
    bool Exists(const std::string& path) const;

    void MarkTrusted(const std::string& path);
    void MarkUntrusted(const std::string& path);
    bool IsTrusted(const std::string& path) const;

    // When the file exists, reads and checks it (logging as SaveHelper::Load does) and
    // trusts it if it verified; otherwise nullopt, silently.
    template <class T>
    std::optional<T> TryLoadFromJson(const std::string& path) {
        if (!Exists(path))
            return std::nullopt;
        std::optional<T> document = SaveHelper::LoadDataEx<T>(*files_, path, cipher_.get());
        if (document)
            MarkTrusted(path);
        return document;
    }
    // The file, else its backup.
    template <class T>
    std::optional<T> LoadFromJson(const std::string& path) {
        if (std::optional<T> document = TryLoadFromJson<T>(path))
            return document;
        return TryLoadFromJson<T>(GetBackupPath(path));
    }
    // The same for the verified JSON text. A file is trusted once its HMAC verified and it
    // decrypted; a caller whose own parsing of the text then fails should MarkUntrusted.
    std::optional<std::string> TryLoadJsonText(const std::string& path);
    std::optional<std::string> LoadJsonText(const std::string& path);

    // Encodes the document, rotates the previous file (see above) and writes the new one,
    // which is trusted from then on. Throws on failure; what was on disk before stays
    // readable (the file itself, or its backup).
    template <class T>
    void SaveToJson(
        const T& document, const std::string& path,
        const std::vector<core::JsonConverter>& converters = SaveHelper::DefaultConverters) {
        SaveJsonText(SaveHelper::ToJsonText(document, converters), path);
    }
    void SaveJsonText(std::string_view json, const std::string& path);

    // Removes the "<name>.tmp" files a write cut short left behind, for each file name and
    // its backup. Call at start, before the first save. Returns how many were removed.
    int RemoveLeftoverTempFiles(const std::vector<std::string>& fileNames) const;

private:
    SaveFileWriter Writer() const;
    // Keeps the file that is about to be replaced as its backup, or aside when untrusted.
    void Rotate(const std::string& path);
    // Gives the file the name `target` too, replacing what that named; false (logged) when
    // the file is too large to be a save.
    bool KeepAs(const std::string& path, const std::string& target);
    void ClosePass();

    const std::filesystem::path folder_;
    const std::shared_ptr<const SaveCipher> cipher_;
    const std::shared_ptr<SaveFileSystem> files_;
    mutable std::mutex mutex_;
    SaveFileWriter writer_;          // guarded by mutex_; empty: ReplaceFile through files_
    std::set<std::string> trusted_;  // guarded by mutex_
    bool passOpen_ = false;          // guarded by mutex_
    bool replacedInPass_ = false;    // guarded by mutex_
};

}  // namespace services
