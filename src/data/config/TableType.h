#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/JsonValue.h"
#include "core/TypeName.h"

namespace data {

// The record type a table is read into: its full name (for log lines) and how to read a
// new one from a JSON tree through its declared fields. One per C++ type, compared by
// identity. Types registered by name can be asked for by that name, so data (a preload
// task's settings) can say which type a table holds.
class TableType {
public:
    using Reader = std::shared_ptr<void> (*)(const core::JsonNode& node);

    template <class T>
    static const TableType& Of();

    // Makes T findable by its full name ("Vorrel.Kestrun.LevelContainer") and by its last
    // part ("LevelContainer"). Registering a type again does nothing; a name another type
    // holds is a logged error and stays with the first.
    template <class T>
    static void Register() {
        Add(Of<T>());
    }
    // The registered type of that name, or nullptr.
    static const TableType* Find(std::string_view name);

    const std::string& FullName() const { return fullName_; }
    // A new object read from the tree; core::JsonError when it does not fit.
    std::shared_ptr<void> Read(const core::JsonNode& node) const { return read_(node); }

    TableType(const TableType&) = delete;
    TableType& operator=(const TableType&) = delete;

private:
    TableType(std::string fullName, Reader read) : fullName_(std::move(fullName)), read_(read) {}
    static void Add(const TableType& type);

    std::string fullName_;
    Reader read_;
};

template <class T>
const TableType& TableType::Of() {
    static const TableType type(std::string(core::TypeName<T>()),
                                [](const core::JsonNode& node) -> std::shared_ptr<void> {
                                    auto object = std::make_shared<T>();
                                    core::JsonReadContext context;
                                    core::FromJsonNode(*object, node, context);
                                    return object;
                                });
    return type;
}

}  // namespace data
