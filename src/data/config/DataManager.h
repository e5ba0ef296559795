#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/config/TableType.h"
#include "engine/fields/Enum.h"

namespace engine {
class TextAsset;
}

namespace data {

// Loads the configuration tables: text assets under "Data" (a path such as "Common/Level"
// is the asset "Data/Common/Level"), read into their record type and kept for the rest of
// the run, so every request for a path gets the same object. A missing file is remembered
// as nothing. A table handed in with PreLoad (taken from a downloaded bundle) takes the
// place of the shipped one. Main thread only.
class DataManager {
public:
    enum class FileFormat : int32_t { Json = 0, Bson = 1, Binary = 2 };

    static constexpr std::string_view BaseDirectory = "Data";

    // The one loader, made on first use.
    static DataManager& Instance();
    // Forgets the loader and everything it holds (tests).
    static void ResetForTests();

    // How the table assets are encoded; Json unless changed.
    FileFormat fileFormat = FileFormat::Json;

    // The table of the path as T: the cached object, else the asset read now. Nothing when
    // the file is missing ("File {0} is not found.", once) or the path holds another type
    // ("Type not match, loaded={0}, expected={1}"). A table that does not read throws
    // core::JsonError naming the asset and the place, and nothing is cached.
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(Load(path, TableType::Of<T>()));
    }
    std::shared_ptr<const void> Load(std::string_view path, const TableType& type);
    // Whether Load would find a table at the path: one handed in or read before, or a
    // shipped file. Nothing is read or logged.
    bool Exists(std::string_view path) const;

    // Reads the asset as a table of the type and caches it under the path, replacing
    // what was there ("Replace data {0}"). Throws core::JsonError when it does not read,
    // changing nothing. The asset stays the caller's.
    template <class T>
    void PreLoad(std::string_view path, const engine::TextAsset& asset) {
        PreLoad(path, TableType::Of<T>(), asset);
    }
    void PreLoad(std::string_view path, const TableType& type, const engine::TextAsset& asset);
    // The same for a type named as text: the configuration containers (ConfigContainers.h)
    // and any type registered with TableType::Register. An unknown name logs
    // "Unknown data type {0}" and changes nothing. Returns whether the table was stored.
    bool PreLoad(std::string_view path, std::string_view typeName, const engine::TextAsset& asset);

private:
    struct Entry {
        std::shared_ptr<void> object;  // nullptr: the file was missing
        const TableType* type = nullptr;
    };

    std::shared_ptr<void> LoadFromResources(std::string_view path, const TableType& type);
    // `name` (the asset) prefixes the reader's errors.
    std::shared_ptr<void> Deserialize(std::string_view text, const TableType& type,
                                      std::string_view name);

    std::unordered_map<std::string, Entry> dataDictionary;
};

ENGINE_ENUM(DataManager::FileFormat, Json, Bson, Binary)

}  // namespace data
