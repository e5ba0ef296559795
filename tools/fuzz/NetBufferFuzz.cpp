// Feeds random and mutated bytes to the push-buffer readers (PushReaders.h). Only the
// documented errors may come out of them; anything else (or a crash) fails the run.
//
// Usage: trainarena_fuzz_netbuffer [--iterations N] [--seed S]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "PushReaders.h"
#include "core/JsonError.h"

namespace {

using data::NetBuffer;
using data::NetBufferReadError;
using fuzz::push::Bytes;
using fuzz::push::IsDocumentedArgumentError;
using fuzz::push::MakeCorpus;
using fuzz::push::RunTarget;
using fuzz::push::TargetCount;

Bytes RandomBytes(std::mt19937_64& rng) {
    Bytes bytes(rng() % 65);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(rng());
    return bytes;
}

Bytes Mutate(Bytes bytes, std::mt19937_64& rng) {
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < edits && !bytes.empty(); ++i) {
        const std::size_t at = rng() % bytes.size();
        switch (rng() % 4) {
            case 0:  // flip a bit
                bytes[at] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
            case 1:  // replace a byte
                bytes[at] = static_cast<uint8_t>(rng());
                break;
            case 2:  // cut the end
                bytes.resize(at);
                break;
            default:  // insert a byte
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             static_cast<uint8_t>(rng()));
                break;
        }
    }
    return bytes;
}

std::string Hex(const Bytes& bytes) {
    std::string out;
    char digits[4];
    for (uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X ", b);
        out += digits;
    }
    return out;
}

bool ParseCount(const char* text, uint64_t& out) {
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (!end || *end != '\0' || end == text)
        return false;
    out = value;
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
    uint64_t readErrors = 0, argumentErrors = 0, jsonErrors = 0;
    for (uint64_t iteration = 0; iteration < iterations; ++iteration) {
        const Bytes input =
            rng() % 2 == 0 ? RandomBytes(rng) : Mutate(corpus[rng() % corpus.size()], rng);
        const int target = static_cast<int>(rng() % TargetCount);
        NetBuffer buffer(input);
        try {
            RunTarget(target, buffer, rng);
        } catch (const NetBufferReadError&) {
            ++readErrors;
        } catch (const core::JsonError&) {
            ++jsonErrors;
        } catch (const std::invalid_argument& e) {
            if (!IsDocumentedArgumentError(e.what())) {
                std::fprintf(
                    stderr, "iteration %llu, target %d: unexpected argument error: %s\ninput: %s\n",
                    static_cast<unsigned long long>(iteration), target, e.what(),
                    Hex(input).c_str());
                return 1;
            }
            ++argumentErrors;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "iteration %llu, target %d: unexpected %s\ninput: %s\n",
                         static_cast<unsigned long long>(iteration), target, e.what(),
                         Hex(input).c_str());
            return 1;
        }
        if (buffer.Position() > buffer.LengthBits()) {
            std::fprintf(stderr, "iteration %llu, target %d: read position past the end\n",
                         static_cast<unsigned long long>(iteration), target);
            return 1;
        }
    }
    std::printf("%llu inputs (seed %llu): %llu read errors, %llu key errors, %llu BSON errors\n",
                static_cast<unsigned long long>(iterations), static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(readErrors),
                static_cast<unsigned long long>(argumentErrors),
                static_cast<unsigned long long>(jsonErrors));
    return 0;
}
