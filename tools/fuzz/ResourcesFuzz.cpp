// Coverage-guided target of the resource library's manifest reader ("res/manifest.bytes"):
// a file reads, or is refused with one logged error and the tables left empty; it never
// throws.
//
// `--write-seeds=DIR` writes the valid manifests it starts from into DIR and exits (how
// corpus/Resources was made).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "ResourceManifests.h"
#include "engine/system/LogCapture.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    int index = 0;
    for (const fuzz::resources::Bytes& seed : fuzz::resources::MakeCorpus()) {
        std::ofstream out(folder / ("seed-" + std::to_string(index++)), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.data()),
                  static_cast<std::streamsize>(seed.size()));
    }
    std::printf("%d seeds written to %s\n", index, folder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Quiet();
    constexpr std::string_view flag = "--write-seeds=";
    for (int i = 1; i < *argc; ++i)
        if (const std::string_view arg = (*argv)[i]; arg.starts_with(flag)) {
            WriteSeeds(std::filesystem::path(arg.substr(flag.size())));
            std::exit(0);
        }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture log;
    bool read = false;
    try {
        read = resources::ResourceMainfest::ReadMainfest(
            std::vector<std::uint8_t>(data, data + size), "fuzz");
    } catch (const std::exception& e) {
        fuzz::Unexpected("The resource manifest reader", e);
    }
    if (!read && (log.Count(engine::LogType::Error) != 1 || !fuzz::resources::TablesEmpty()))
        fuzz::Unexpected("The resource manifest reader",
                         std::runtime_error("a refused file must log one error and leave the "
                                            "tables empty"));
    return 0;
}
