#include "data/config/DataManager.h"

#include <optional>
#include <span>

#include "core/Format.h"
#include "core/JsonError.h"
#include "data/config/ConfigContainers.h"
#include "data/config/TableError.h"
#include "data/config/TableJson.h"
#include "engine/assets/Asset.h"
#include "engine/system/AssetFiles.h"
#include "engine/system/Log.h"

namespace data {

namespace {

std::unique_ptr<DataManager>& Holder() {
    static std::unique_ptr<DataManager> instance;
    return instance;
}

}  // namespace

DataManager& DataManager::Instance() {
    auto& instance = Holder();
    if (!instance)
        instance = std::make_unique<DataManager>();
    return *instance;
}

void DataManager::ResetForTests() {
    Holder().reset();
}

std::shared_ptr<const void> DataManager::Load(std::string_view path, const TableType& type) {
    const std::string key(path);
    if (auto it = dataDictionary.find(key); it != dataDictionary.end()) {
        const Entry& entry = it->second;
        if (!entry.object)
            return nullptr;
        if (entry.type != &type) {
            engine::Log::Error(core::Format("Type not match, loaded={0}, expected={1}",
                                            entry.type->FullName(), type.FullName()));
            return nullptr;
        }
        return entry.object;
    }
    std::shared_ptr<void> object = LoadFromResources(path, type);
    dataDictionary.emplace(key, Entry{object, &type});
    return object;
}

bool DataManager::Exists(std::string_view path) const {
    if (auto it = dataDictionary.find(std::string(path)); it != dataDictionary.end())
        return it->second.object != nullptr;
    return engine::TextAssetExists(core::Format("{0}/{1}", BaseDirectory, path));
}

std::shared_ptr<void> DataManager::LoadFromResources(std::string_view path, const TableType& type) {
    const std::string resourcePath = core::Format("{0}/{1}", BaseDirectory, path);
    // Read straight from the assets folder rather than kept as a loaded text asset: the
    // table is parsed once, so its text is let go as soon as it has been read.
    const std::optional<std::string> text = engine::ReadTextAsset(resourcePath);
    if (!text) {
        engine::Log::Error(core::Format("File {0} is not found.", resourcePath));
        return nullptr;
    }
    return Deserialize(*text, type, resourcePath);
}

std::shared_ptr<void> DataManager::Deserialize(std::string_view text, const TableType& type,
                                               std::string_view name) {
    try {
        switch (fileFormat) {
            case FileFormat::Json:
                return type.Read(TableJson::ParseJson(text));
            case FileFormat::Bson: {
                const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
                return type.Read(TableJson::ParseBson(std::span(bytes, text.size())));
            }
            default:
                break;
        }
    } catch (const core::JsonError& e) {
        // The reader's error, with the table it came from.
        throw core::JsonError(std::string(name) + ": " + e.what());
    }
    throw TableError("Unsupported FileFormat");
}

void DataManager::PreLoad(std::string_view path, const TableType& type,
                          const engine::TextAsset& asset) {
    std::shared_ptr<void> object = Deserialize(asset.Text(), type, path);
    const std::string key(path);
    if (dataDictionary.contains(key))
        engine::Log::Warning(core::Format("Replace data {0}", path));
    dataDictionary.insert_or_assign(key, Entry{std::move(object), &type});
}

bool DataManager::PreLoad(std::string_view path, std::string_view typeName,
                          const engine::TextAsset& asset) {
    RegisterConfigTableTypes();  // the game's own tables are always known by name
    const TableType* type = TableType::Find(typeName);
    if (!type) {
        engine::Log::Error(core::Format("Unknown data type {0}", typeName));
        return false;
    }
    PreLoad(path, *type, asset);
    return true;
}

}  // namespace data
