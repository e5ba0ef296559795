/*
 * Checks the exact text JsonFormatter::PrettyPrint produces, including for strings full of
 * punctuation and for unbalanced brackets.
 */
#include "core/JsonFormatter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using core::JsonFormatter;

TEST(JsonFormatter, ReindentsObjectsAndArrays) {
    EXPECT_EQ(JsonFormatter::PrettyPrint(R"({"a":1,"b":[2,3]})"),
              "{\n"
              "    \"a\" : 1,\n"
              "    \"b\" : [\n"
              "        2,\n"
              "        3\n"
              "    ]\n"
              "}");
    // Existing white space outside strings is dropped, so pretty text re-indents the same.
    EXPECT_EQ(JsonFormatter::PrettyPrint("{ \"a\" :\n\t1 }"), "{\n    \"a\" : 1\n}");
}

TEST(JsonFormatter, StringsAreCopiedUnchanged) {
    // Brackets, colons and commas inside a string must cause no line break or blank. The last row
    // uses single quotes, where a double quote is plain content.
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {R"({"k":"a, {b}: [c]"})", "{\n    \"k\" : \"a, {b}: [c]\"\n}"},
        {R"({"k":"say \"hi\", ok"})", "{\n    \"k\" : \"say \\\"hi\\\", ok\"\n}"},
        // An escaped backslash does not escape the closing quote.
        {R"({"k":"dir\\","n":1})", "{\n    \"k\" : \"dir\\\\\",\n    \"n\" : 1\n}"},
        {R"({'k':'x, "y"'})", "{\n    'k' : 'x, \"y\"'\n}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonFormatter::PrettyPrint(c.input), c.expected) << c.input;
}

TEST(JsonFormatter, UnbalancedTextDoesNotBreakLaterCalls) {
    // Closing brackets without a partner get a line each and no indentation, so the depth must not
    // fall below zero.
    EXPECT_EQ(JsonFormatter::PrettyPrint("]]"), "\n]\n]");
    EXPECT_EQ(JsonFormatter::PrettyPrint("{\"open\""), "{\n    \"open\"");
    // The call before left an object open, yet this one must start again from the margin.
    EXPECT_EQ(JsonFormatter::PrettyPrint("[1]"), "[\n    1\n]");
}

}  // namespace
