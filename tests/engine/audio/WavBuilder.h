/*
 * Assembles a WAV file in memory from chained setters, ending with Bytes(). The chunks come out in
 * a fixed order, format, optional extra, then data, so tests can damage fields at known offsets.
 * Values are not validated, which lets tests make files that a reader must refuse.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

// Builds the bytes of a PCM WAV file for tests. Values are written as given: 8-bit ones as
// unsigned bytes, 16-bit ones as signed little-endian words.
class WavBuilder {
public:
    WavBuilder(int channels, int bits, int frequency)
        : channels_(channels), bits_(bits), frequency_(frequency) {}

    WavBuilder& Samples(std::vector<int> values) {
        values_ = std::move(values);
        return *this;
    }
    // `count` frames of silence.
    WavBuilder& Frames(int count) {
        // Replaces earlier samples. Unsigned 8-bit sound rests at 128, signed sound at 0. Four
        // stereo frames give eight values.
        values_.assign(static_cast<size_t>(count * channels_), bits_ == 8 ? 128 : 0);
        return *this;
    }
    // An extra chunk before the sound (odd sizes test the padding byte).
    WavBuilder& Extra(std::string tag, std::string body) {
        extraTag_ = std::move(tag);
        extraBody_ = std::move(body);
        return *this;
    }
    WavBuilder& Format(int tag) {
        format_ = tag;
        return *this;
    }

    std::string Bytes() const {
        std::string data;
        for (int v : values_) {
            if (bits_ == 8) {
                data += static_cast<char>(v & 0xFF);
            } else {
                data += static_cast<char>(v & 0xFF);
                data += static_cast<char>((v >> 8) & 0xFF);
            }
        }
        std::string fmt;
        Put16(fmt, format_);
        Put16(fmt, channels_);
        Put32(fmt, frequency_);
        // Bytes per second, then bytes per frame: 8000 Hz, stereo, 16-bit gives 32000 and 4.
        Put32(fmt, frequency_ * channels_ * bits_ / 8);
        Put16(fmt, channels_ * bits_ / 8);
        Put16(fmt, bits_);

        std::string body = "WAVE";
        Chunk(body, "fmt ", fmt);
        if (!extraTag_.empty())
            Chunk(body, extraTag_, extraBody_);
        Chunk(body, "data", data);
        std::string file = "RIFF";
        // The RIFF size counts from "WAVE" onward, so it is 8 less than the file's length.
        Put32(file, static_cast<int>(body.size()));
        return file + body;
    }

    static void Put16(std::string& out, int v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    }
    static void Put32(std::string& out, int v) {
        // Low half first keeps the whole number little-endian.
        Put16(out, v & 0xFFFF);
        Put16(out, (v >> 16) & 0xFFFF);
    }
    static void Chunk(std::string& out, const std::string& tag, const std::string& body) {
        out += tag;
        // The stored size leaves out the padding byte: a body of "odd" stores 3 but takes 4 bytes.
        Put32(out, static_cast<int>(body.size()));
        out += body;
        if (body.size() % 2)
            out += '\0';
    }

private:
    int channels_, bits_, frequency_;
    // 1 is the WAV format tag for uncompressed PCM.
    int format_ = 1;
    std::vector<int> values_;
    std::string extraTag_, extraBody_;
};

}  // namespace engine::testing
