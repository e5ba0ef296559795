// Feeds random and mutated manifest files to the resource library's manifest reader. A file
// either reads (skipped records only warn) or is refused with exactly one logged error and
// empty tables; anything else (an exception, a crash, a refusal without its error, tables
// left half filled) fails the run.
//
// Usage: trainarena_fuzz_resourcemanifest [--iterations N] [--seed S]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ResourceManifests.h"
#include "SeededDriver.h"
#include "engine/system/LogCapture.h"

namespace {

using fuzz::Bytes;
using fuzz::Mutate;
using fuzz::RandomBytes;
using fuzz::resources::MakeCorpus;
using fuzz::resources::TablesEmpty;
using resources::ResourceMainfest;

}  // namespace

int main(int argc, char** argv) {
    uint64_t iterations = 100000;
    uint64_t seed = 1;
    if (!fuzz::ReadDriverOptions(argc, argv, iterations, seed))
        return 2;
    std::mt19937_64 rng(seed);
    const std::vector<Bytes> corpus = MakeCorpus();
    uint64_t refused = 0;
    for (uint64_t iteration = 0; iteration < iterations; ++iteration) {
        const Bytes input =
            rng() % 4 == 0 ? RandomBytes(rng) : Mutate(corpus[rng() % corpus.size()], rng);
        engine::LogCapture log;
        bool read = false;
        try {
            read = ResourceMainfest::ReadMainfest(input, "fuzz");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "iteration %llu: unexpected %s\n",
                         static_cast<unsigned long long>(iteration), e.what());
            return 1;
        }
        if (!read) {
            ++refused;
            if (log.Count(engine::LogType::Error) != 1 || !TablesEmpty()) {
                std::fprintf(stderr,
                             "iteration %llu: a refused file must log one error and leave the "
                             "tables empty\n",
                             static_cast<unsigned long long>(iteration));
                return 1;
            }
        }
    }
    std::printf("%llu manifests, %llu refused\n", static_cast<unsigned long long>(iterations),
                static_cast<unsigned long long>(refused));
    return 0;
}
