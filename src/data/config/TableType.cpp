#include "data/config/TableType.h"

#include <map>

#include "core/Format.h"
#include "engine/system/Log.h"

namespace data {

namespace {

std::map<std::string, const TableType*, std::less<>>& Registry() {
    static std::map<std::string, const TableType*, std::less<>> registry;
    return registry;
}

// "Vorrel.Kestrun.LevelContainer" and "data::LevelContainer" both end in "LevelContainer".
std::string ShortName(const std::string& fullName) {
    const std::size_t dot = fullName.find_last_of(".:");
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

void AddName(const std::string& name, const TableType& type) {
    auto [it, added] = Registry().emplace(name, &type);
    if (!added && it->second != &type)
        engine::Log::Error(core::Format("Table type name {0} is already taken by {1}", name,
                                        it->second->FullName()));
}

}  // namespace

void TableType::Add(const TableType& type) {
    AddName(type.FullName(), type);
    const std::string shortName = ShortName(type.FullName());
    if (shortName != type.FullName())
        AddName(shortName, type);
}

const TableType* TableType::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

}  // namespace data
