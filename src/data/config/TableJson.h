#pragma once

#include <span>
#include <string_view>

#include "core/JsonValue.h"

namespace data {

// Parses configuration tables into JSON trees for the core readers, with two rules of
// their own:
//   - Exact numbers: a number with a fraction or an exponent is kept as the text it was
//     written in (in plain digits: "1.5e2" becomes "150"), so a decimal field reads exactly
//     the digits of the file, never a double's approximation. Float and integer fields read
//     such texts as numbers. Whole values within 2^53 ("6.0") stay numbers, which every
//     numeric field reads exactly.
//   - A key written twice in one object is an error naming the place, so a table never
//     silently loses a row.
// Object members keep their file order. Comments are allowed; nesting is limited as in
// core::JsonExtension. Malformed input throws core::JsonError.
class TableJson {
public:
    TableJson() = delete;

    static core::JsonNode ParseJson(std::string_view text);
    static core::JsonNode ParseBson(std::span<const uint8_t> bytes);

    // The plain positional form of a JSON number's text ("-1.25E-3" -> "-0.00125"), or
    // the text unchanged when its exponent is too large to spell out.
    static std::string PlainNumberText(std::string_view text);
};

}  // namespace data
