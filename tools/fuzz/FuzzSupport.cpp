/*
 * Gives the coverage-guided fuzz targets their common helpers: silencing the log, viewing and
 * splitting raw input, writing seed files and turning an unexpected exception into an abort. The
 * text helpers return views into the caller's bytes, so those bytes must outlive the results.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    // The break itself belongs to neither half: "a\nb\nc" gives "a" and "b\nc", and "a\n" gives
    // "a" and an empty body.
    return {text.substr(0, end), text.substr(end + 1)};
}

void WriteSeedsIfAsked(int argc, char** argv,
                       const std::function<std::vector<std::vector<std::uint8_t>>()>& seeds) {
    constexpr std::string_view flag = "--write-seeds=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!arg.starts_with(flag))
            continue;
        const std::filesystem::path folder(arg.substr(flag.size()));
        std::filesystem::create_directories(folder);
        int index = 0;
        for (const std::vector<std::uint8_t>& seed : seeds()) {
            std::ofstream out(folder / ("seed-" + std::to_string(index++)), std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.data()),
                      static_cast<std::streamsize>(seed.size()));
        }
        std::printf("%d seeds written to %s\n", index, folder.c_str());
        // Leaves the process during initialisation, so no fuzzing starts after a seed-writing run.
        std::exit(0);
    }
}

void Unexpected(std::string_view reader, const std::exception& e) {
    // A string_view need not end in a null character, which %s requires, hence the copy.
    std::fprintf(stderr, "%s let an undocumented error out: %s\n", std::string(reader).c_str(),
                 e.what());
    std::abort();
}

}  // namespace fuzz
