/*
 * Decodes a WAV file held in memory into interleaved float samples. ReadWav checks the RIFF/WAVE
 * header, walks the chunks and remembers the format and the sample bytes, then converts only after
 * the walk, so the two chunks may come in either order. Other chunks are skipped, and a failure
 * returns nullopt with the reason in `error`.
 */
#include "engine/audio/WavReader.h"

#include <cstring>

namespace engine {

namespace {

constexpr uint16_t formatPcm = 1;
constexpr uint16_t formatExtensible = 0xFFFE;

// Low byte first: the bytes 0x44 0xAC give 0xAC44, which is 44100.
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Each byte is widened before its shift, since a high byte shifted by 24 could overflow a signed
// int.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Compares exactly four bytes, which the caller must have checked are there.
bool IsTag(const uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

struct Format {
    uint16_t channels = 0;
    uint32_t frequency = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

std::optional<Format> ReadFormat(std::span<const uint8_t> chunk, std::string& error) {
    // Sixteen bytes cover every field read below, the last being the two at offset 14.
    if (chunk.size() < 16) {
        error = "the \"fmt \" chunk is too short";
        return std::nullopt;
    }
    uint16_t tag = Le16(&chunk[0]);
    // The extensible layout names its real format in the first two bytes of its sub-format.
    if (tag == formatExtensible && chunk.size() >= 26)
        tag = Le16(&chunk[24]);
    // An extensible chunk too short to hold a sub-format keeps its own tag and is refused here as
    // well.
    if (tag != formatPcm) {
        error = "only uncompressed PCM is supported (format " + std::to_string(tag) + ")";
        return std::nullopt;
    }
    Format f;
    f.channels = Le16(&chunk[2]);
    f.frequency = Le32(&chunk[4]);
    f.blockAlign = Le16(&chunk[12]);
    f.bitsPerSample = Le16(&chunk[14]);
    if (f.channels != 1 && f.channels != 2) {
        error = "only mono and stereo are supported (" + std::to_string(f.channels) + " channels)";
        return std::nullopt;
    }
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) {
        error = "only 8-bit and 16-bit samples are supported (" + std::to_string(f.bitsPerSample) +
                " bits)";
        return std::nullopt;
    }
    // The upper limit also ensures that the rate fits the int it is later cast to.
    if (f.frequency == 0 || f.frequency > 1'000'000) {
        error = "implausible sample rate " + std::to_string(f.frequency);
        return std::nullopt;
    }
    // 16-bit stereo needs 2 * 16 / 8 = 4 bytes per frame. Passing this check also means blockAlign
    // is not 0, and ReadWav divides by it.
    if (f.blockAlign != f.channels * f.bitsPerSample / 8) {
        error = "block size " + std::to_string(f.blockAlign) + " does not match the format";
        return std::nullopt;
    }
    return f;
}

}  // namespace

std::optional<WavData> ReadWav(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || !IsTag(&bytes[0], "RIFF") || !IsTag(&bytes[8], "WAVE")) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return std::nullopt;
    }
    std::optional<Format> format;
    std::span<const uint8_t> data;
    bool haveData = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* header = &bytes[at];
        const uint32_t size = Le32(header + 4);
        at += 8;
        // `at` is at most the file size here, so the subtraction cannot wrap.
        if (size > bytes.size() - at) {
            error = "chunk \"" + std::string(reinterpret_cast<const char*>(header), 4) +
                    "\" runs past the end of the file";
            return std::nullopt;
        }
        const auto body = bytes.subspan(at, size);
        if (IsTag(header, "fmt ")) {
            format = ReadFormat(body, error);
            if (!format)
                return std::nullopt;
        } else if (IsTag(header, "data")) {
            // If a chunk type repeats, the last one wins. The flag tells an empty data chunk,
            // which gives a clip without samples, from a missing one.
            data = body;
            haveData = true;
        }
        // A 5-byte chunk advances by 6. If the last chunk lacks its padding byte, `at` ends one
        // past the file and the loop stops.
        at += size + (size & 1);  // chunks are padded to an even size
    }
    if (!format) {
        error = "no \"fmt \" chunk";
        return std::nullopt;
    }
    if (!haveData) {
        error = "no \"data\" chunk";
        return std::nullopt;
    }

    WavData wav;
    wav.channels = format->channels;
    wav.frequency = static_cast<int>(format->frequency);
    wav.bitsPerSample = format->bitsPerSample;
    // A trailing partial frame is dropped.
    const size_t frames = data.size() / format->blockAlign;
    const size_t values = frames * format->channels;
    wav.samples.resize(values);
    if (format->bitsPerSample == 8) {
        // 8-bit samples are unsigned with silence at 128: 0 becomes -1 and 255 becomes about
        // 0.992.
        for (size_t i = 0; i < values; ++i)
            wav.samples[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
    } else {
        // 16-bit samples are signed, so the cast to int16_t must come before the float conversion:
        // 0x8000 becomes -1, not +1.
        for (size_t i = 0; i < values; ++i)
            wav.samples[i] =
                static_cast<float>(static_cast<int16_t>(Le16(&data[2 * i]))) / 32768.0f;
    }
    return wav;
}

}  // namespace engine
