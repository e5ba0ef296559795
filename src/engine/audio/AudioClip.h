#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// A sound loaded from a WAV file under the assets folder (see Audio::LoadClip). Keeps the
// samples as floats in [-1, 1], interleaved by channel, for the mixer of a front end.
class AudioClip final : public Asset {
public:
    AudioClip(std::string name, int channels, int frequency, int bitsPerSample,
              std::vector<float> samples);

    // Seconds of sound.
    float Length() const;
    int Channels() const { return channels_; }
    // Frames per second.
    int Frequency() const { return frequency_; }
    // Frames (one value per channel each).
    int Samples() const;
    // The bit depth the file was stored with (8 or 16).
    int BitsPerSample() const { return bitsPerSample_; }
    std::span<const float> Data() const { return *samples_; }
    // The samples under shared ownership: a mixer playing them on its own thread keeps them
    // alive however long the clip itself lives.
    const std::shared_ptr<const std::vector<float>>& SharedData() const { return samples_; }

private:
    int channels_;
    int frequency_;
    int bitsPerSample_;
    std::shared_ptr<const std::vector<float>> samples_;
};

}  // namespace engine
