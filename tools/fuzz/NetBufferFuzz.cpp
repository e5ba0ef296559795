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
#include "SeededDriver.h"
#include "core/JsonError.h"

namespace {

using data::NetBuffer;
using data::NetBufferReadError;
using fuzz::Mutate;
using fuzz::RandomBytes;
using fuzz::push::Bytes;
using fuzz::push::IsDocumentedArgumentError;
using fuzz::push::MakeCorpus;
using fuzz::push::RunTarget;
using fuzz::push::TargetCount;

// Each byte becomes two digits and a space, so 10 gives "0A "; with the terminating null that
// exactly fills the four characters of digits.
std::string Hex(const Bytes& bytes) {
    std::string out;
    char digits[4];
    for (uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X ", b);
        out += digits;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t iterations = 100000;
    uint64_t seed = 1;
    if (!fuzz::ReadDriverOptions(argc, argv, iterations, seed))
        return 2;

    std::mt19937_64 rng(seed);
    const std::vector<Bytes> corpus = MakeCorpus();
    uint64_t readErrors = 0, argumentErrors = 0, jsonErrors = 0;
    for (uint64_t iteration = 0; iteration < iterations; ++iteration) {
        // Half the inputs are noise and half are mutated valid encodings.
        const Bytes input =
            rng() % 2 == 0 ? RandomBytes(rng) : Mutate(corpus[rng() % corpus.size()], rng);
        const int target = static_cast<int>(rng() % TargetCount);
        // Declared outside the try so that its position can still be checked after a reader has
        // thrown. The buffer is built from input, which stays const, so a failure report can print
        // the bytes the reader was given.
        NetBuffer buffer(input);
        try {
            // Target 0 returns after 64 reads if the data lasts; the other targets loop until
            // something throws, so an exception is their normal end. Target 0 also draws from rng
            // for each read, so how far it gets changes the inputs of later iterations.
            RunTarget(target, buffer, rng);
        } catch (const NetBufferReadError&) {
            ++readErrors;
        } catch (const core::JsonError&) {
            ++jsonErrors;
        } catch (const std::invalid_argument& e) {
            // std::invalid_argument is a broad standard type, so its text decides whether the
            // error is a documented one. This handler must stay above the std::exception one, its
            // base class, which would otherwise take these errors too.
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
        // Reached after documented errors as well as normal returns, so a failed read must also
        // leave the position within the buffer. Equality is allowed: it means everything was
        // consumed.
        if (buffer.Position() > buffer.LengthBits()) {
            std::fprintf(stderr, "iteration %llu, target %d: read position past the end\n",
                         static_cast<unsigned long long>(iteration), target);
            return 1;
        }
    }
    // The three counts can add up to less than the number of inputs, since a target 0 run that
    // ends without an error raises none of them.
    std::printf("%llu inputs (seed %llu): %llu read errors, %llu key errors, %llu BSON errors\n",
                static_cast<unsigned long long>(iterations), static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(readErrors),
                static_cast<unsigned long long>(argumentErrors),
                static_cast<unsigned long long>(jsonErrors));
    return 0;
}
