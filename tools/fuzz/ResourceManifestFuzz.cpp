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

#include "engine/system/LogCapture.h"
#include "resources/BundleMainfest.h"
#include "resources/ResourceHash.h"
#include "resources/ResourceMainfest.h"

namespace {

using Bytes = std::vector<uint8_t>;
using namespace resources;
using namespace resources::BundleManager;

// Valid manifests to mutate: deeper paths are reached from a valid start than from noise.
std::vector<Bytes> MakeCorpus() {
    std::vector<Bytes> corpus;
    corpus.push_back(BundleMainfest().ToBytes());
    BundleMainfest m;
    std::vector<BundleState> states(4);
    states[0].bundleID = "1";
    states[0].loadState = BundleLoadState::Preload;
    states[0].storePos = BundleStorePos::StreamingAssets;
    states[1].bundleID = "2";
    states[1].storePos = BundleStorePos::PersistentDataPath;
    states[2].bundleID = "ui/\xC3\xA9t\xC3\xA9";
    states[3].bundleID = "3";
    m.AddBundleState(&states);
    m.AddPathToBundle("Config/hello.txt", "1");
    m.AddPathToBundle("Models\\Role\\\xF0\x9F\x98\x80", "2");
    m.AddPathToBundle("UI/button", "ui/\xC3\xA9t\xC3\xA9");
    m.AddBundleDepend("1", "2");
    m.AddBundleDepend("1", "3");
    m.AddBundleDepend("2", "x");
    corpus.push_back(m.ToBytes());
    return corpus;
}

Bytes RandomBytes(std::mt19937_64& rng) {
    Bytes b(rng() % 64);
    for (auto& byte : b)
        byte = static_cast<uint8_t>(rng());
    return b;
}

Bytes Mutate(Bytes b, std::mt19937_64& rng) {
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 5) {
            case 0:
                if (!b.empty())
                    b[rng() % b.size()] = static_cast<uint8_t>(rng());
                break;
            case 1:
                if (!b.empty())
                    b[rng() % b.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
            case 2:
                b.resize(b.empty() ? 0 : rng() % b.size());
                break;
            case 3:
                b.insert(b.begin() + static_cast<long>(b.empty() ? 0 : rng() % b.size()),
                         static_cast<uint8_t>(rng()));
                break;
            case 4:
                if (b.size() >= 4) {  // a count or length at an edge value
                    const size_t at = rng() % (b.size() - 3);
                    const uint32_t v = (rng() % 2) ? 0x7FFFFFFFu : 0xFFFFFFFFu;
                    for (int i = 0; i < 4; ++i)
                        b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
                }
                break;
        }
    }
    return b;
}

bool ParseCount(const char* text, uint64_t& out) {
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (!end || *end != '\0')
        return false;
    out = v;
    return true;
}

bool TablesEmpty(const std::vector<std::string>& probes) {
    if (!ResourceMainfest::GetPreloadBundleList().empty())
        return false;
    for (int id = -1; id <= 4; ++id)
        if (ResourceMainfest::GetBundleState(id).bundleId != -1 ||
            ResourceMainfest::GetDependFirst(id) != -1)
            return false;
    for (const auto& p : probes)
        if (ResourceMainfest::IsAssetBundleResource(ResourceHash::FNVHashForPath(p)))
            return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t iterations = 100000;
    uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--iterations" || arg == "--seed") && i + 1 < argc &&
            ParseCount(argv[i + 1], arg == "--iterations" ? iterations : seed)) {
            ++i;
            continue;
        }
        std::fprintf(stderr, "usage: %s [--iterations N] [--seed S]\n", argv[0]);
        return 2;
    }
    std::mt19937_64 rng(seed);
    const std::vector<Bytes> corpus = MakeCorpus();
    const std::vector<std::string> probes{"Config/hello.txt", "UI/button", "Models/Role/x"};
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
            if (log.Count(engine::LogType::Error) != 1 || !TablesEmpty(probes)) {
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
