#include "core/JsonFormatter.h"

#include <vector>

namespace core {

namespace {

void NewLineAt(std::string& out, std::size_t depth) {
    out += JsonFormatter::NewLine;
    for (std::size_t i = 0; i < depth + JsonFormatter::DefaultIndent; ++i)
        out += JsonFormatter::Indent;
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::string JsonFormatter::PrettyPrint(std::string_view input) {
    std::string out;
    out.reserve(input.size() * 2);
    std::vector<JsonContextType> context;
    bool inDoubleString = false;
    bool inSingleString = false;
    bool escaped = false;

    for (const char c : input) {
        if (inDoubleString || inSingleString) {
            out += c;
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if ((c == '"' && inDoubleString) || (c == '\'' && inSingleString))
                inDoubleString = inSingleString = false;
            continue;
        }
        switch (c) {
            case '{':
            case '[':
                out += c;
                context.push_back(c == '{' ? JsonContextType::Object : JsonContextType::Array);
                NewLineAt(out, context.size());
                break;
            case '}':
            case ']':
                // A stray closing character does not underflow the levels.
                if (!context.empty())
                    context.pop_back();
                NewLineAt(out, context.size());
                out += c;
                break;
            case ',':
                out += c;
                NewLineAt(out, context.size());
                break;
            case ':':
                out += Space;
                out += c;
                out += Space;
                break;
            case '"':
                inDoubleString = true;
                out += c;
                break;
            case '\'':
                inSingleString = true;
                out += c;
                break;
            default:
                if (!IsWhiteSpace(c))
                    out += c;
                break;
        }
    }
    return out;
}

}  // namespace core
