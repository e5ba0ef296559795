/*
 * Checks how WAV bytes become float samples and how bad files are turned down. Most tests go
 * through Audio::LoadClip, where a refusal is a null clip plus a logged error. The last one calls
 * ReadWav directly, where the reason comes back in a string. Good files come from WavBuilder and
 * are then cut or patched at fixed offsets.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavBuilder.h"
#include "engine/audio/WavReader.h"

using namespace engine;
using namespace engine::testing;

namespace {

class WavClipTest : public EngineFixture {};

TEST_F(WavClipTest, ReadsPcmOfEveryDepthAndLayout) {
    struct Case {
        int channels, bits, frequency;
        std::vector<int> values;
        std::vector<float> expected;
    };
    // 8-bit values map as (v - 128) / 128, so 64 gives -0.5, and 16-bit ones as v / 32768, so
    // 16384 gives 0.5. The lowest value reaches -1 exactly, while the highest stays just under 1.
    const Case cases[] = {
        {1, 8, 8000, {0, 128, 255, 64}, {-1.0f, 0.0f, 127 / 128.0f, -0.5f}},
        {2, 8, 11025, {128, 192, 0, 255}, {0.0f, 0.5f, -1.0f, 127 / 128.0f}},
        {1, 16, 22050, {0, 16384, -32768, 32767}, {0.0f, 0.5f, -1.0f, 32767 / 32768.0f}},
        {2,
         16,
         44100,
         {-16384, 16384, 1, -1, 0, 0},
         {-0.5f, 0.5f, 1 / 32768.0f, -1 / 32768.0f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, " + std::to_string(c.bits) + " bits");
        // Each case needs its own path, such as Audio/Clip216, because a path loaded before
        // returns the earlier clip.
        const std::string name = "Audio/Clip" + std::to_string(c.channels) + std::to_string(c.bits);
        // A metadata chunk of odd size ahead of the sound must be skipped with its padding.
        WriteAsset(name + ".wav", WavBuilder(c.channels, c.bits, c.frequency)
                                      .Extra("LIST", "odd")
                                      .Samples(c.values)
                                      .Bytes());
        AudioClip* clip = Audio::LoadClip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), c.frequency);
        EXPECT_EQ(clip->BitsPerSample(), c.bits);
        // Samples() counts frames, not single values: six stereo values are 3 frames.
        const int frames = static_cast<int>(c.values.size()) / c.channels;
        EXPECT_EQ(clip->Samples(), frames);
        EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(frames) / c.frequency);
        ASSERT_EQ(clip->Data().size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_FLOAT_EQ(clip->Data()[i], c.expected[i]) << "value " << i;
        // Dropping the six characters of "Audio/" leaves the bare file name.
        EXPECT_EQ(clip->Name(), name.substr(6));
        EXPECT_EQ(Audio::LoadClip(name), clip) << "loaded once";
    }
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
}

TEST_F(WavClipTest, MalformedFilesAreRefusedWithTheReason) {
    const std::string good = WavBuilder(1, 16, 8000).Frames(4).Bytes();
    std::string noFormat = good;
    // Offset 12 holds the first chunk's tag, right after the RIFF header. Its size stays valid, so
    // the reader can step over the renamed chunk and find the format missing.
    noFormat.replace(12, 4, "junk");
    // The data chunk promises 8 bytes but only 5 remain.
    std::string truncated = good.substr(0, good.size() - 3);
    std::string badBlock = good;
    badBlock[32] = 7;  // block size that matches neither layout
    std::string hugeChunk = good;
    // Offset 16 is the format chunk's size, set here to 2147483647. Adding that to an offset in
    // 32-bit signed arithmetic would overflow.
    hugeChunk.replace(16, 4, std::string("\xff\xff\xff\x7f", 4));
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // For NoData, 36 bytes are the 12-byte RIFF header plus the 24-byte format chunk, so the file
    // ends just before the data chunk.
    const Case cases[] = {
        {"Empty", "", "not a WAV file"},
        {"Text", "hello, this is not a sound at all", "not a WAV file"},
        {"NoFormat", noFormat, "no \"fmt \" chunk"},
        {"NoData", good.substr(0, 36), "no \"data\" chunk"},
        {"Truncated", truncated, "runs past the end"},
        {"HugeChunk", hugeChunk, "runs past the end"},
        {"Float", WavBuilder(1, 16, 8000).Format(3).Frames(4).Bytes(), "only uncompressed PCM"},
        {"Bits24", WavBuilder(1, 24, 8000).Frames(4).Bytes(), "8-bit and 16-bit"},
        {"Surround", WavBuilder(6, 16, 8000).Frames(4).Bytes(), "mono and stereo"},
        {"NoRate", WavBuilder(1, 16, 0).Frames(4).Bytes(), "sample rate"},
        {"BadBlock", badBlock, "block size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing, a reason logged by an earlier case could satisfy this one.
        log_.Clear();
        WriteAsset(std::string("Audio/") + c.name + ".wav", c.bytes);
        EXPECT_EQ(Audio::LoadClip(std::string("Audio/") + c.name), nullptr);
        EXPECT_TRUE(log_.Contains(LogType::Error, std::string("Audio/") + c.name + ".wav: "));
        EXPECT_TRUE(log_.Contains(LogType::Error, c.reason));
    }
    log_.Clear();
    EXPECT_EQ(Audio::LoadClip("Audio/Missing"), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Error, "\"Audio/Missing\" not found"));
    EXPECT_EQ(Audio::LoadClip("../Audio/Escape"), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Error, "not a valid resource path"));
}

TEST_F(WavClipTest, EveryTruncationIsReadSafely) {
    const std::string file = WavBuilder(2, 16, 8000).Extra("LIST", "odd").Frames(3).Bytes();
    const std::vector<uint8_t> bytes(file.begin(), file.end());
    // The data chunk comes last and has an even size, so there is no trailing padding byte and
    // even the longest prefix lacks part of the sound.
    for (size_t size = 0; size < bytes.size(); ++size) {
        std::string error;
        EXPECT_FALSE(ReadWav(std::span(bytes.data(), size), error)) << size;
        EXPECT_FALSE(error.empty()) << size;
    }
    std::string error;
    auto whole = ReadWav(bytes, error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(whole->samples.size(), 6u);
}

}  // namespace
