// Coverage-guided target of the remote protocol's receiving side (MessageReaders.h). The
// first byte picks decode alone, the game protocol's readers or the account service's; the
// rest is a message as it arrives.
//
// `--write-seeds=DIR` writes the coded replies it starts from into DIR and exits (how
// corpus/Messages was made).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "MessageReaders.h"
#include "core/JsonError.h"
#include "data/net/NetBufferReadError.h"
#include "services/net/MalformedMessageError.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    int index = 0;
    for (const fuzz::messages::Bytes& seed : fuzz::messages::MakeCorpus())
        for (int target = 0; target < fuzz::messages::TargetCount; ++target) {
            std::ofstream out(folder / ("seed-" + std::to_string(index++)), std::ios::binary);
            out.put(static_cast<char>(target));
            out.write(reinterpret_cast<const char*>(seed.data()),
                      static_cast<std::streamsize>(seed.size()));
        }
    std::printf("%d seeds written to %s\n", index, folder.c_str());
}

fuzz::messages::MessageCodec& Codec() {
    static fuzz::messages::MessageCodec codec(fuzz::messages::kKey);
    return codec;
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
    fuzz::messages::RegisterReaders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    try {
        fuzz::messages::RunTarget(data[0] % fuzz::messages::TargetCount,
                                  fuzz::messages::Bytes(data + 1, data + size), Codec());
    } catch (const services::net::MalformedMessageError&) {
    } catch (const data::NetBufferReadError&) {
    } catch (const core::JsonError&) {
    } catch (const std::exception& e) {
        fuzz::Unexpected("A message reader", e);
    }
    return 0;
}
