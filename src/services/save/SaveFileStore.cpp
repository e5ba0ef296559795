#include "services/save/SaveFileStore.h"

#include <system_error>
#include <utility>

#include "core/Format.h"
#include "engine/system/Log.h"
#include "services/save/SavePaths.h"

namespace services {

SaveFileStore::SaveFileStore(std::filesystem::path folder, std::shared_ptr<const SaveCipher> cipher,
                             SaveFileWriter writer)
    : folder_(std::move(folder)), cipher_(std::move(cipher)), writer_(std::move(writer)) {}

std::string SaveFileStore::GetPath(std::string_view fileName) const {
    return GetSavePath(folder_, fileName);
}

void SaveFileStore::SetWriter(SaveFileWriter writer) {
    const std::lock_guard lock(mutex_);
    writer_ = std::move(writer);
}

SaveFileWriter SaveFileStore::Writer() const {
    const std::lock_guard lock(mutex_);
    return writer_;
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
    if (!FileExists(path))
        return std::nullopt;
    std::optional<std::string> text = SaveHelper::LoadTextEx(path, cipher_.get());
    if (text)
        MarkTrusted(path);
    return text;
}

std::optional<std::string> SaveFileStore::LoadJsonText(const std::string& path) {
    if (std::optional<std::string> text = TryLoadJsonText(path))
        return text;
    return TryLoadJsonText(GetBackupPath(path));
}

void SaveFileStore::SaveJsonText(std::string_view json, const std::string& path) {
    // Encoding first: without a cipher nothing on disk is touched.
    const SaveFileBytes file = SaveHelper::Encode(json, cipher_.get());
    const SaveFileWriter writer = Writer();
    Rotate(path, writer);
    SaveHelper::WriteEncoded(file, path, writer);
    MarkTrusted(path);
}

void SaveFileStore::Rotate(const std::string& path, const SaveFileWriter& writer) {
    if (!FileExists(path))
        return;
    // Read as the loader reads it: a file too large to be a save is not copied anywhere.
    std::vector<std::uint8_t> previous;
    try {
        previous = ReadSaveFile(path, 0, SaveHelper::MaxFileBytes);
    } catch (const std::exception& e) {
        engine::Log::Warning(core::Format("Save file {0} is replaced without a copy: {1}", path,
                                          std::string(e.what())));
        return;
    }
    const auto copyTo = [&](const std::string& target) {
        const ByteView parts[] = {previous};
        writer(target, parts);
    };
    if (IsTrusted(path)) {
        copyTo(GetBackupPath(path));
        return;
    }
    // Never over the backup: that may be the only good copy left.
    const std::string aside = GetBadPath(path);
    try {
        copyTo(aside);
        engine::Log::Warning(
            core::Format("Save file {0} was not verified; kept it as {1}", path, aside));
    } catch (const std::exception& e) {
        // Keeping it is a courtesy; it must not stop the new save.
        engine::Log::Warning(core::Format("Could not keep unverified save file {0}: {1}", path,
                                          std::string(e.what())));
    }
}

int SaveFileStore::RemoveLeftoverTempFiles(const std::vector<std::string>& fileNames) const {
    int removed = 0;
    for (const std::string& name : fileNames) {
        const std::string path = GetPath(name);
        for (const std::string& file : {path, GetBackupPath(path), GetBadPath(path)}) {
            std::error_code ec;
            if (std::filesystem::remove(GetTempPath(file), ec))
                ++removed;
        }
    }
    return removed;
}

}  // namespace services
