#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldReader.h"

namespace engine {

// Named values of one kind (a material's floats, colours, textures ...). In files it is an
// object: {"_Glossiness": 0.5, "_Metallic": 0}.
template <class V>
struct PropertyTable {
    std::map<std::string, V, std::less<>> values;

    const V* Find(std::string_view name) const {
        auto it = values.find(name);
        return it == values.end() ? nullptr : &it->second;
    }
    void Set(std::string_view name, V value) {
        values.insert_or_assign(std::string(name), std::move(value));
    }
    bool Contains(std::string_view name) const { return values.find(name) != values.end(); }
};

// How one value of a table is read; textures specialise it (they are image files, not
// data assets).
template <class V>
struct PropertyValueReader {
    static void Read(V& out, const nlohmann::json& j, FieldReader& reader) {
        reader.ReadValue(out, j);
    }
};

template <class V>
struct FieldValueReader<PropertyTable<V>> {
    static void Read(PropertyTable<V>& out, const nlohmann::json& j, FieldReader& reader) {
        if (!j.is_object())
            reader.Fail("expected an object of named values");
        out.values.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            FieldReader::Scope scope(reader, it.key());
            V value{};
            PropertyValueReader<V>::Read(value, *it, reader);
            out.values.emplace(it.key(), std::move(value));
        }
    }
};

}  // namespace engine
