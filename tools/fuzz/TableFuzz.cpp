// Coverage-guided target of the configuration table reader and the language tables. The
// input is "<table type>\n<table>": the type's name as the game names it
// ("LevelContainer", "TranslationValueContainer"), with ".bson" after it for a table in
// BSON, then the table. Only core::JsonError may come out.

#include <span>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/JsonError.h"
#include "data/config/ConfigContainers.h"
#include "data/config/TableJson.h"
#include "data/config/TableType.h"
#include "data/localization/TranslationTables.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    data::RegisterConfigTableTypes();
    data::TableType::Register<data::TranslationKeyContainer>();
    data::TableType::Register<data::TranslationValueContainer>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto [name, body] = fuzz::SplitFirstLine(fuzz::Text(data, size));
    constexpr std::string_view bsonSuffix = ".bson";
    const bool bson = name.ends_with(bsonSuffix);
    if (bson)
        name.remove_suffix(bsonSuffix.size());
    const data::TableType* type = data::TableType::Find(name);
    if (!type)
        return 0;
    try {
        if (bson)
            type->Read(data::TableJson::ParseBson(
                std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size())));
        else
            type->Read(data::TableJson::ParseJson(body));
    } catch (const core::JsonError&) {
    } catch (const std::exception& e) {
        fuzz::Unexpected("The table reader", e);
    }
    return 0;
}
