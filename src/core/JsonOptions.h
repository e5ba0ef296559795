#pragma once

namespace core {

// Output layout of JsonExtension::ToJson: one line (the default) or indented by two spaces.
enum class JsonFormatting { None, Indented };

// Converters that change how values are written. StringEnum writes declared enumerations by
// their names ("Gold", or "A, B" for flag sets) in place of their numbers.
enum class JsonConverter { StringEnum };

struct JsonWriteSettings {
    bool enumsAsNames = false;
};

}  // namespace core
