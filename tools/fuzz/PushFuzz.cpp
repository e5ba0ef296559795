// Coverage-guided target of the push-buffer readers (PushReaders.h). The first byte picks
// the reader, the second seeds the kinds of the primitive reads, the rest is the buffer.
//
// `--write-seeds=DIR` writes the valid encodings the readers start from into DIR and exits
// (how corpus/Push was made).

#include <random>
#include <stdexcept>
#include <vector>

#include "FuzzSupport.h"
#include "PushReaders.h"
#include "core/JsonError.h"

namespace {

// Each valid encoding once for every reader, with the reader's byte and a seed byte first.
std::vector<fuzz::push::Bytes> Seeds() {
    std::vector<fuzz::push::Bytes> seeds;
    for (const fuzz::push::Bytes& encoding : fuzz::push::MakeCorpus())
        for (int target = 0; target < fuzz::push::TargetCount; ++target) {
            fuzz::push::Bytes seed{static_cast<std::uint8_t>(target), 1};
            seed.insert(seed.end(), encoding.begin(), encoding.end());
            seeds.push_back(std::move(seed));
        }
    return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Quiet();
    fuzz::WriteSeedsIfAsked(*argc, *argv, Seeds);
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
