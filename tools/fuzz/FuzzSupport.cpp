#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/system/Log.h"

namespace fuzz {

void Quiet() {
    engine::Log::SetEchoEnabled(false);
}

std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

std::pair<std::string_view, std::string_view> SplitFirstLine(std::string_view text) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos)
        return {text, {}};
    return {text.substr(0, end), text.substr(end + 1)};
}

void Unexpected(std::string_view reader, const std::exception& e) {
    std::fprintf(stderr, "%s let an undocumented error out: %s\n", std::string(reader).c_str(),
                 e.what());
    std::abort();
}

}  // namespace fuzz
