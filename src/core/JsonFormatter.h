#pragma once

#include <string>
#include <string_view>

namespace core {

// Re-indents JSON text in one pass, without parsing it: outside quoted strings, an opening
// brace or bracket starts a deeper level on a new line, a closing one returns to the
// shallower level on a new line, a comma ends the line, a colon is written with a space on
// each side and white space is dropped; inside double- or single-quoted strings (a
// backslash escapes the next character) everything is copied unchanged. Each call keeps its
// own state, so any thread may call it.
class JsonFormatter {
public:
    JsonFormatter() = delete;

    static constexpr std::string_view Space = " ";
    static constexpr std::string_view Indent = "    ";  // per level
    static constexpr std::string_view NewLine = "\n";
    static constexpr int DefaultIndent = 0;

    enum class JsonContextType { Object = 0, Array = 1 };

    static std::string PrettyPrint(std::string_view input);
};

}  // namespace core
