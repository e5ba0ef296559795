#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "data/config/TableError.h"
#include "engine/fields/Fields.h"

namespace data {

// A value per row of something (per level of an achievement).
template <class T>
class IDataColumn {
public:
    virtual ~IDataColumn() = default;
    virtual T GetValue(int32_t row) const = 0;
    // A long row keeps its low 32 bits.
    T GetValue(int64_t row) const { return GetValue(static_cast<int32_t>(row)); }
};

// The default of a column: a number or enumeration always has one (0 when the table has
// none); texts and records may have none, and then a row outside the column is an error.
template <class T>
using ColumnDefault =
    std::conditional_t<std::is_arithmetic_v<T> || std::is_enum_v<T>, T, std::optional<T>>;

// Values for consecutive rows from rowStart; other rows get the default.
template <class T>
class ListDataColumn : public IDataColumn<T> {
public:
    using IDataColumn<T>::GetValue;

    ColumnDefault<T> defaultValue{};
    int32_t rowStart = 0;
    std::optional<std::vector<T>> valueList;

    T GetValue(int32_t row) const override {
        const int64_t index = static_cast<int64_t>(row) - rowStart;
        if (valueList && index >= 0 && index < static_cast<int64_t>(valueList->size()))
            return (*valueList)[static_cast<std::size_t>(index)];
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            return defaultValue;
        } else {
            if (!defaultValue)
                throw TableError("Row " + std::to_string(row) +
                                 " is outside the column, which has no default value");
            return *defaultValue;
        }
    }

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("defaultValue", &ListDataColumn::defaultValue),
                               engine::Field("rowStart", &ListDataColumn::rowStart),
                               engine::Field("valueList", &ListDataColumn::valueList));
    }
};

// One value for a range of rows, both ends included.
template <class T>
struct ObjectDataColumnEntry {
    int32_t rowStart = 0;
    int32_t rowEnd = 0;
    T value{};

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("rowStart", &ObjectDataColumnEntry::rowStart),
                               engine::Field("rowEnd", &ObjectDataColumnEntry::rowEnd),
                               engine::Field("value", &ObjectDataColumnEntry::value));
    }
};

// Values per range of rows: the first entry whose range holds the row, else the default.
template <class T>
class ObjectDataColumn : public IDataColumn<T> {
public:
    using IDataColumn<T>::GetValue;

    T defaultValue{};
    std::vector<ObjectDataColumnEntry<T>> entryList;

    T GetValue(int32_t row) const override {
        for (const auto& entry : entryList) {
            if (entry.rowStart <= row && row <= entry.rowEnd)
                return entry.value;
        }
        return defaultValue;
    }

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("defaultValue", &ObjectDataColumn::defaultValue),
                               engine::Field("entryList", &ObjectDataColumn::entryList));
    }
};

}  // namespace data
