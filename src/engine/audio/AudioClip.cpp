/*
 * Holds decoded samples and derives frame count and duration from them, with the sample buffer
 * shared so that it can outlive the clip.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

// Channel counts and frequencies below 1 become 1, because Samples() and Length() divide by them.
AudioClip::AudioClip(std::string name, int channels, int frequency, int bitsPerSample,
                     std::vector<float> samples)
    : Asset(std::move(name)),
      channels_(channels > 0 ? channels : 1),
      frequency_(frequency > 0 ? frequency : 1),
      bitsPerSample_(bitsPerSample),
      samples_(std::make_shared<const std::vector<float>>(std::move(samples))) {}

int AudioClip::Samples() const {
    return static_cast<int>(samples_->size() / static_cast<size_t>(channels_));
}

// 22050 frames at a frequency of 44100 give 0.5 seconds, whatever the channel count.
float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(Samples()) / frequency_);
}

}  // namespace engine
