#pragma once

// What the seeded drivers share: their options, and how they make their inputs: noise, or a
// few edits of a valid input (deeper paths are reached from a valid start than from noise).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <vector>

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

// Up to `maxLength` random bytes.
inline Bytes RandomBytes(std::mt19937_64& rng, std::size_t maxLength = 64) {
    Bytes bytes(rng() % (maxLength + 1));
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(rng());
    return bytes;
}

// One to four edits: a byte replaced or a bit flipped, the end cut, a byte inserted, or a
// 32-bit count or length set to an edge value.
inline Bytes Mutate(Bytes bytes, std::mt19937_64& rng) {
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
        const std::size_t at = rng() % bytes.size();
        switch (rng() % 5) {
            case 0:
                bytes[at] = static_cast<std::uint8_t>(rng());
                break;
            case 1:
                bytes[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
                break;
            case 2:
                bytes.resize(at);
                break;
            case 3:
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             static_cast<std::uint8_t>(rng()));
                break;
            default:
                if (bytes.size() >= 4) {
                    const std::size_t start = rng() % (bytes.size() - 3);
                    const std::uint32_t value = rng() % 2 ? 0x7FFFFFFFu : 0xFFFFFFFFu;
                    for (std::size_t i = 0; i < 4; ++i)
                        bytes[start + i] = static_cast<std::uint8_t>(value >> (8 * i));
                }
                break;
        }
    }
    return bytes;
}

// Reads "[--iterations N] [--seed S]"; false, after printing the usage, on anything else.
inline bool ReadDriverOptions(int argc, char** argv, std::uint64_t& iterations,
                              std::uint64_t& seed) {
    const auto parse = [](const char* text, std::uint64_t& out) {
        char* end = nullptr;
        const unsigned long long value = std::strtoull(text, &end, 10);
        if (!end || *end != '\0' || end == text)
            return false;
        out = value;
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--iterations" || arg == "--seed") && i + 1 < argc &&
            parse(argv[i + 1], arg == "--iterations" ? iterations : seed)) {
            ++i;
            continue;
        }
        std::fprintf(stderr, "usage: %s [--iterations N] [--seed S]\n", argv[0]);
        return false;
    }
    return true;
}

}  // namespace fuzz
