#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The sound of a PCM WAV file: interleaved samples scaled to [-1, 1].
struct WavData {
    int channels = 0;
    int frequency = 0;  // frames per second
    int bitsPerSample = 0;
    std::vector<float> samples;  // frames x channels values, channel by channel within a frame
};

// Reads a RIFF/WAVE file holding uncompressed PCM, 8-bit (unsigned) or 16-bit (signed), mono
// or stereo. Chunks other than "fmt " and "data" are skipped. On any problem returns nullopt
// and puts the reason into `error`; never reads past the given bytes.
std::optional<WavData> ReadWav(std::span<const uint8_t> bytes, std::string& error);

}  // namespace engine
