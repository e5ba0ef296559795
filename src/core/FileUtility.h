#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/JsonError.h"
#include "core/JsonExtension.h"
#include "engine/system/AssetFiles.h"

namespace core {

// File helpers around JSON documents.
class FileUtility {
public:
    FileUtility() = delete;

    // Creates the folder part of the path (with its parents) when it is not empty and does
    // not exist yet. Throws std::filesystem::filesystem_error when it cannot be created.
    static void PrepareOutputPath(const std::filesystem::path& path);

    // Writes the value's indented JSON, enumerations by name, to the file (UTF-8 without a
    // byte-order mark), replacing it atomically so a reader never sees half a file. False
    // (logged) when the file cannot be written.
    template <class T>
    static bool SaveToJson(const T& value, const std::filesystem::path& path) {
        PrepareOutputPath(path);
        return engine::WriteFileAtomically(
            path,
            JsonExtension::ToJson(value, JsonFormatting::Indented, {JsonConverter::StringEnum}));
    }

    // Reads a T from a JSON file; a missing or unreadable file or bad JSON throws JsonError.
    template <class T>
    static T LoadFromJson(const std::filesystem::path& path) {
        return JsonExtension::FromJson<T>(ReadJsonFile(path));
    }

    // Appends every file path of the folder that the list does not hold yet, then does the
    // same for each subfolder, depth first; entries are taken in name order. A missing
    // folder throws std::filesystem::filesystem_error.
    static void GetFileListFromDirectory(const std::filesystem::path& folder,
                                         std::vector<std::string>& files);

private:
    static std::string ReadJsonFile(const std::filesystem::path& path);
};

}  // namespace core
