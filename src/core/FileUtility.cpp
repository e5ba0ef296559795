/*
 * Does the file-system work behind the JSON helpers: making an output folder, reading a file whole
 * and collecting file paths from a folder tree. Failures surface as exceptions, and the folder
 * walk recurses into one shared list.
 */
#include "core/FileUtility.h"

#include <algorithm>
#include <system_error>

namespace core {

void FileUtility::PrepareOutputPath(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path();
    // A bare name such as save.json has an empty parent path and needs no folder.
    if (!folder.empty() && !std::filesystem::exists(folder))
        std::filesystem::create_directories(folder);
}

std::string FileUtility::ReadJsonFile(const std::filesystem::path& path) {
    std::optional<std::string> text = engine::ReadTextFile(path);
    if (!text)
        throw JsonError("Cannot read the JSON file " + path.string());
    return std::move(*text);
}

void FileUtility::GetFileListFromDirectory(const std::filesystem::path& folder,
                                           std::vector<std::string>& files) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(folder)) {
        throw fs::filesystem_error("Directory not found", folder,
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    }
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        entries.push_back(entry.path());
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries) {
        // This test follows links, so a linked folder is not listed as a file either.
        if (fs::is_directory(entry))
            continue;
        const std::string file = entry.string();
        // Paths the caller already had in the list keep their place.
        if (std::find(files.begin(), files.end(), file) == files.end())
            files.push_back(file);
    }
    // Linked folders are not followed, so a link back up the tree cannot loop.
    for (const fs::path& entry : entries) {
        if (fs::is_directory(fs::symlink_status(entry)))
            GetFileListFromDirectory(entry, files);
    }
}

}  // namespace core
