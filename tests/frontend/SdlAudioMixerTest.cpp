// The mixer fed by real audio sources and pulled by a scripted device, as SDL's audio thread
// pulls it in the game.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "frontend/SdlAudioMixer.h"

namespace {

using namespace engine;

// A device that exists or not, and plays only when the test pulls.
class ScriptedDevice final : public frontend::AudioDevice {
public:
    explicit ScriptedDevice(bool available) : available_(available) {}
    bool Open(int, Pull pull, std::string& error) override {
        if (!available_) {
            error = "no sound card";
            return false;
        }
        pull_ = std::move(pull);
        return true;
    }
    void Close() override { pull_ = nullptr; }

    // The left channel of the next `frames` frames.
    std::vector<float> Play(int frames) {
        std::vector<float> stereo(2 * static_cast<size_t>(frames), 99.0f);
        pull_(stereo.data(), frames);
        std::vector<float> left;
        for (int f = 0; f < frames; ++f)
            left.push_back(stereo[2 * f]);
        return left;
    }

private:
    bool available_;
    AudioDevice::Pull pull_;
};

class SdlAudioMixerTest : public engine::testing::EngineFixture {
protected:
    void StartMixer(bool withDevice) {
        auto device = std::make_unique<ScriptedDevice>(withDevice);
        device_ = device.get();
        mixer_ = std::make_shared<frontend::SdlAudioMixer>(std::move(device));
        EXPECT_EQ(mixer_->Open(), withDevice);
        Audio::SetBackend(mixer_);
    }
    // A mono clip of the given samples.
    std::unique_ptr<AudioClip> Clip(std::vector<float> samples, int frequency) {
        return std::make_unique<AudioClip>("Clip", 1, frequency, 16, std::move(samples));
    }
    AudioSource& Source(AudioClip* clip, const std::string& name = "Speaker") {
        auto& source = GameObject::Create(name).AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetClip(clip);
        return source;
    }

    static constexpr int Rate = frontend::SdlAudioMixer::OutputFrequency;
    std::shared_ptr<frontend::SdlAudioMixer> mixer_;
    ScriptedDevice* device_ = nullptr;
};

TEST_F(SdlAudioMixerTest, StoppingASourceStopsItsOneShots) {
    StartMixer(true);
    auto loud = Clip(std::vector<float>(Rate, 0.5f), Rate);
    AudioSource& source = Source(loud.get());
    source.PlayOneShot(loud.get());
    source.PlayOneShot(loud.get());
    AudioSource& other = Source(loud.get(), "Other");
    other.PlayOneShot(loud.get(), 0.25f);
    EXPECT_FLOAT_EQ(device_->Play(4)[0], 1.0f);  // 0.5 + 0.5, clamped to 1 with 0.125 more
    source.Stop();
    EXPECT_EQ(mixer_->VoiceCount(), 1u);
    EXPECT_FLOAT_EQ(device_->Play(4)[3], 0.125f);  // only the other source's one-shot
}

TEST_F(SdlAudioMixerTest, WithoutADeviceNoVoicesPileUp) {
    StartMixer(false);
    EXPECT_TRUE(
        log_.Contains(LogType::Info, "No audio device (no sound card): the game runs silent"));
    auto blip = Clip({0.5f, 0.5f}, Rate);
    AudioSource& source = Source(blip.get());
    source.SetLoop(true);
    source.Play();
    for (int i = 0; i < 500; ++i)
        source.PlayOneShot(blip.get());
    EXPECT_EQ(mixer_->VoiceCount(), 0u);
}

TEST_F(SdlAudioMixerTest, AVoiceKeepsTheSamplesOfAClipFreedWhileItPlays) {
    StartMixer(true);
    auto clip = Clip(std::vector<float>(4096, 0.25f), Rate);
    AudioSource& source = Source(clip.get());
    source.PlayOneShot(clip.get());
    clip.reset();
    // Whatever takes the freed memory must not be heard.
    std::vector<float> other(4096, 0.75f);
    const auto heard = device_->Play(1024);
    for (float value : heard)
        ASSERT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(other[0], 0.75f);
}

TEST_F(SdlAudioMixerTest, ALoopWrapsByTheRemainderWhenAStepIsLongerThanTheClip) {
    StartMixer(true);
    // Three frames at five times the output rate: each output frame moves five clip frames.
    auto clip = Clip({0.1f, 0.2f, 0.3f}, 5 * Rate);
    AudioSource& source = Source(clip.get());
    source.SetLoop(true);
    source.Play();
    const auto heard = device_->Play(6);
    const std::vector<float> expected{0.1f, 0.3f, 0.2f, 0.1f, 0.3f, 0.2f};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(heard[i], expected[i]) << "frame " << i;
}

TEST_F(SdlAudioMixerTest, ResamplesLinearlyBetweenFrames) {
    StartMixer(true);
    auto clip = Clip({0.0f, 0.4f, 0.8f, 0.4f}, Rate / 2);
    Source(clip.get()).Play();
    const auto heard = device_->Play(10);
    const std::vector<float> expected{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.6f, 0.4f, 0.4f, 0, 0};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(heard[i], expected[i], 1e-6) << "frame " << i;
}

TEST_F(SdlAudioMixerTest, AVolumeChangeRampsPerSample) {
    StartMixer(true);
    auto clip = Clip(std::vector<float>(256, 1.0f), Rate);
    AudioSource& source = Source(clip.get());
    source.SetLoop(true);
    source.Play();
    EXPECT_FLOAT_EQ(device_->Play(8)[7], 1.0f);
    source.SetVolume(0);
    const int ramp = frontend::SdlAudioMixer::RampFrames;
    const auto heard = device_->Play(ramp + 8);
    EXPECT_NEAR(heard[0], 1.0f - 1.0f / ramp, 1e-4);
    for (int i = 1; i < ramp; ++i)
        ASSERT_NEAR(heard[i - 1] - heard[i], 1.0f / ramp, 1e-4) << "frame " << i;
    EXPECT_FLOAT_EQ(heard[ramp + 7], 0.0f);
}

TEST_F(SdlAudioMixerTest, ASourceIgnoringTheListenerPauseSoundsThroughIt) {
    StartMixer(true);
    auto music = Clip(std::vector<float>(256, 0.25f), Rate);
    auto effect = Clip(std::vector<float>(256, 0.5f), Rate);
    AudioSource& menuMusic = Source(music.get(), "Music");
    menuMusic.SetIgnoreListenerPause(true);
    menuMusic.SetLoop(true);
    menuMusic.Play();
    AudioSource& game = Source(effect.get(), "Game");
    game.SetLoop(true);
    game.Play();
    EXPECT_FLOAT_EQ(device_->Play(4)[3], 0.75f);
    Audio::SetPaused(true);
    EXPECT_FLOAT_EQ(device_->Play(4)[3], 0.25f);
    mixer_->SetApplicationPaused(true);  // the window in the background: nothing sounds
    EXPECT_FLOAT_EQ(device_->Play(4)[3], 0.0f);
}

}  // namespace
