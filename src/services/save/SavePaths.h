#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace services {

// "{0}/{1}": the path of a save file in a folder.
std::string GetSavePath(const std::filesystem::path& folder, std::string_view fileName);

// "{0}/_{1}" from the folder part and the file-name part of the path: the backup the
// previous file is copied to before a save replaces it. A bare file name gives "_{1}".
std::string GetBackupPath(const std::string& path);

// "<path>.tmp": where a new file is written before it is renamed over the old one.
std::string GetTempPath(const std::string& path);

// "<path>.bad": where a file that could not be trusted is kept aside (one, the latest).
std::string GetBadPath(const std::string& path);

}  // namespace services
