// Coverage-guided target of the remote protocol's receiving side (MessageReaders.h). The
// first byte picks decode alone, the game protocol's readers or the account service's; the
// rest is a message as it arrives.
//
// `--write-seeds=DIR` writes the coded replies it starts from into DIR and exits (how
// corpus/Messages was made).

#include <vector>

#include "FuzzSupport.h"
#include "MessageReaders.h"
#include "core/JsonError.h"
#include "data/net/NetBufferReadError.h"
#include "services/net/MalformedMessageError.h"

namespace {

// Each coded reply once for every reader, with the reader's byte first.
std::vector<fuzz::messages::Bytes> Seeds() {
    std::vector<fuzz::messages::Bytes> seeds;
    for (const fuzz::messages::Bytes& coded : fuzz::messages::MakeCorpus())
        for (int target = 0; target < fuzz::messages::TargetCount; ++target) {
            fuzz::messages::Bytes seed(coded.size() + 1);
            seed[0] = static_cast<std::uint8_t>(target);
            std::copy(coded.begin(), coded.end(), seed.begin() + 1);
            seeds.push_back(std::move(seed));
        }
    return seeds;
}

fuzz::messages::MessageCodec& Codec() {
    static fuzz::messages::MessageCodec codec(fuzz::messages::kKey);
    return codec;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Quiet();
    fuzz::WriteSeedsIfAsked(*argc, *argv, Seeds);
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
