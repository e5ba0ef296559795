#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace services {

// Whether the folder can hold the save files: creates it (with its parents) when missing,
// then writes, flushes and removes a small probe file. nullopt when all of that worked,
// otherwise what failed, naming the path and the system's reason.
std::optional<std::string> DataFolderProblem(const std::filesystem::path& folder);

// The same, logging one error when the folder cannot be written: it names the folder and
// says that progress cannot be saved. True when the folder can be written.
bool CheckDataFolderWritable(const std::filesystem::path& folder);

}  // namespace services
