// Coverage-guided target of the push-buffer readers (PushReaders.h). The first byte picks
// the reader, the second seeds the kinds of the primitive reads, the rest is the buffer.
//
// `--write-seeds=DIR` writes the valid encodings the readers start from into DIR and exits
// (how corpus/Push was made).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "PushReaders.h"
#include "core/JsonError.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    int index = 0;
    for (const fuzz::push::Bytes& seed : fuzz::push::MakeCorpus())
        for (int target = 0; target < fuzz::push::TargetCount; ++target) {
            std::ofstream out(folder / ("seed-" + std::to_string(index++)), std::ios::binary);
            const char head[2] = {static_cast<char>(target), 1};
            out.write(head, 2);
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
    if (size < 2)
        return 0;
    const int target = data[0] % fuzz::push::TargetCount;
    std::mt19937_64 rng(data[1]);
    data::NetBuffer buffer(fuzz::push::Bytes(data + 2, data + size));
    try {
        fuzz::push::RunTarget(target, buffer, rng);
    } catch (const data::NetBufferReadError&) {
    } catch (const core::JsonError&) {
    } catch (const std::invalid_argument& e) {
        if (!fuzz::push::IsDocumentedArgumentError(e.what()))
            fuzz::Unexpected("A push reader", e);
    } catch (const std::exception& e) {
        fuzz::Unexpected("A push reader", e);
    }
    if (buffer.Position() > buffer.LengthBits())
        fuzz::Unexpected("A push reader", std::runtime_error("read position past the end"));
    return 0;
}
