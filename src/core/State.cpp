#include "core/State.h"

#include "core/TypeName.h"

namespace core {

std::string detail::StateClassName(const std::type_info& type) {
    const std::string full = Demangle(type.name());
    // Drop the namespaces and enclosing classes, not the "::" inside template arguments.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':')
            start = i + 2;
    }
    return full.substr(start);
}

}  // namespace core
