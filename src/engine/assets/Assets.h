#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Asset.h"
#include "engine/fields/Fields.h"

namespace engine {

class FieldReader;
class GameObject;

// Loads assets by resource path (relative to the assets folder, without extension) and keeps
// each loaded one for the rest of the run. Unsafe or missing paths log an error and give
// nothing.
class Assets {
public:
    static TextAsset* LoadText(std::string_view path);
    static Sprite* LoadSprite(std::string_view path);
    static DataAsset* LoadData(std::string_view path);
    // A template (an object tree kept outside every scene), e.g. "Prefabs/role/Knight".
    static GameObject* LoadTemplate(std::string_view path);

    template <class T>
    static T* Load(std::string_view path) {
        if constexpr (std::is_same_v<T, TextAsset>)
            return LoadText(path);
        else if constexpr (std::is_same_v<T, Sprite>)
            return LoadSprite(path);
        else
            return dynamic_cast<T*>(LoadData(path));
    }

    // Data asset types are registered by name like component types.
    template <class T>
    static void RegisterDataType(std::string name);

    // Forgets every loaded asset (tests; the templates' objects go with the engine reset).
    static void Clear();

private:
    using DataFactory =
        std::function<std::unique_ptr<DataAsset>(const nlohmann::json&, FieldReader&)>;
    static void AddDataType(std::string name, DataFactory factory);
};

}  // namespace engine

#include "engine/scene/FieldReader.h"

namespace engine {

template <class T>
void Assets::RegisterDataType(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T>, "data assets derive from DataAsset");
    AddDataType(std::move(name), [](const nlohmann::json& j, FieldReader& reader) {
        auto asset = std::make_unique<T>();
        if constexpr (HasFields<T>)
            reader.ReadFields(*asset, j);
        return std::unique_ptr<DataAsset>(std::move(asset));
    });
}

}  // namespace engine
