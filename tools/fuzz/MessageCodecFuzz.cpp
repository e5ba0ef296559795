// Feeds random and mutated bytes to the remote protocol's receiving side (MessageReaders.h).
// Only the documented errors may come out; anything else (or a crash) fails the run.
//
// Usage: trainarena_fuzz_messagecodec [--iterations N] [--seed S]

#include <cstdint>
#include <cstdio>
#include <exception>
#include <random>
#include <vector>

#include "MessageReaders.h"
#include "SeededDriver.h"
#include "core/JsonError.h"
#include "data/net/NetBufferReadError.h"
#include "services/net/MalformedMessageError.h"

namespace {

using fuzz::Mutate;
using fuzz::RandomBytes;
using fuzz::messages::Bytes;
using fuzz::messages::MessageCodec;
using fuzz::messages::RunTarget;
using fuzz::messages::TargetCount;

}  // namespace

int main(int argc, char** argv) {
    uint64_t iterations = 100000;
    uint64_t seed = 1;
    // Exit code 2 is kept for bad options; 1 means an input produced an unexpected error.
    if (!fuzz::ReadDriverOptions(argc, argv, iterations, seed))
        return 2;

    // Has to run before the loop: RunTarget looks each message id up in the handler tables and
    // skips an id that has no handler, so unfiled readers would never be exercised.
    fuzz::messages::RegisterReaders();
    MessageCodec codec(fuzz::messages::kKey);
    std::mt19937_64 rng(seed);
    const std::vector<Bytes> corpus = fuzz::messages::MakeCorpus();
    uint64_t decodeErrors = 0, readErrors = 0, jsonErrors = 0, handled = 0;
    for (uint64_t iteration = 0; iteration < iterations; ++iteration) {
        // About one input in four is pure noise; the others start from a valid coded reply, which
        // gets past the decoder more often. The draws for input and target share one generator, so
        // changing their order changes what a given seed tests.
        const Bytes input =
            rng() % 4 == 0 ? RandomBytes(rng) : Mutate(corpus[rng() % corpus.size()], rng);
        const int target = static_cast<int>(rng() % TargetCount);
        try {
            RunTarget(target, input, codec);
            // Also counts messages that decode but carry an id without a handler.
            ++handled;
        } catch (const services::net::MalformedMessageError&) {
            ++decodeErrors;
        } catch (const data::NetBufferReadError&) {
            ++readErrors;
        } catch (const core::JsonError&) {
            ++jsonErrors;
        } catch (const std::exception& e) {
            // Handlers are tried in order, so this one sees only what the three documented types
            // above did not match. The iteration and target printed here, with the seed, locate
            // the input again.
            std::fprintf(stderr, "iteration %llu, target %d: unexpected %s (%zu bytes)\n",
                         static_cast<unsigned long long>(iteration), target, e.what(),
                         input.size());
            return 1;
        }
    }
    // Each completed pass raises exactly one of the four counters, so they add up to the number of
    // iterations.
    std::printf(
        "%llu inputs (seed %llu): %llu handled, %llu decode errors, %llu read errors, %llu BSON "
        "errors\n",
        static_cast<unsigned long long>(iterations), static_cast<unsigned long long>(seed),
        static_cast<unsigned long long>(handled), static_cast<unsigned long long>(decodeErrors),
        static_cast<unsigned long long>(readErrors), static_cast<unsigned long long>(jsonErrors));
    return 0;
}
