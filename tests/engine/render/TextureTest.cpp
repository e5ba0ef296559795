/*
 * Exercises image decoding and textures from raw bytes up to cached files in the assets folder.
 * Valid PNG and JPEG data must give the right pixels the right way up, while damaged data must
 * give an error and leave an existing texture untouched. Some inputs are built here, with libjpeg
 * for JPEGs and a CRC routine for an altered PNG header, so that each reaches the decoding stage
 * it is meant for. The last tests cover lookup by name, sprites and the memory of earlier loads,
 * failed ones included.
 */
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdio>
#include <random>

#include "engine/assets/Assets.h"
#include "engine/render/ImageFiles.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/Sprites.h"
#include "engine/render/Textures.h"

using namespace engine;
using namespace engine::testing;

namespace {

// A JPEG of `width` x `height`, left half `left`, right half `right`, made with libjpeg.
std::vector<uint8_t> MakeJpeg(int width, int height, Color32 left, Color32 right) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error manager is set before jpeg_create_compress, which may already report through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // Starting from null and zero makes jpeg_mem_dest allocate the buffer itself, and the caller
    // then has to free it.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the quality is set
    // afterwards because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    // The picture varies only from left to right, so one row serves for every scanline. At width
    // 32, x from 0 to 15 takes the left colour.
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        const Color32 c = x < width / 2 ? left : right;
        row[x * 3] = c.r;
        row[x * 3 + 1] = c.g;
        row[x * 3 + 2] = c.b;
    }
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The copy waits for jpeg_finish_compress, which flushes the last data and sets the final
    // buffer and size.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    // Destroying the compressor does not release the memory destination's buffer, so it is freed
    // separately.
    std::free(buffer);
    return bytes;
}

// The CRC of a PNG chunk (over its type and data), so a test can rewrite a header.
uint32_t PngCrc(const uint8_t* data, size_t size) {
    // The register starts as all ones and is inverted at the end, as the PNG format requires.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the constant
        // is mixed in exactly when the bit shifted out is 1.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// Colours may drift because JPEG is lossy, but alpha must match exactly: the format stores none,
// and the decoded pixels are expected to be opaque.
void ExpectColorNear(Color32 actual, Color32 expected, int tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_EQ(actual.a, expected.a);
}

class TextureTest : public RenderFixture {};

TEST_F(TextureTest, PngRoundTripKeepsPixelsAndOrientation) {
    Texture2D texture(3, 2, "Pattern");
    // The alphas differ and include 0, so a round trip that dropped the colour of transparent
    // pixels would fail the final comparison.
    const Color32 pixels[] = {{255, 0, 0, 255}, {0, 255, 0, 128},    {0, 0, 255, 0},
                              {10, 20, 30, 40}, {200, 100, 50, 255}, {1, 2, 3, 4}};
    texture.SetPixels32(pixels);
    const std::vector<uint8_t> png = texture.EncodeToPNG();
    ASSERT_TRUE(ImageCodec::IsPng(png));

    // Files store the top row first; textures count rows from the bottom.
    DecodedImage decoded = ImageCodec::DecodePng(png);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.image->width, 3);
    EXPECT_EQ(decoded.image->pixels[0], texture.GetPixel32(0, 1));
    // Index 3 is the start of the second file row in an image three pixels wide, which is the
    // texture's bottom row.
    EXPECT_EQ(decoded.image->pixels[3], texture.GetPixel32(0, 0));

    auto back = Texture2D::FromBytes(png, "Copy");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Width(), 3);
    EXPECT_EQ(back->Height(), 2);
    EXPECT_EQ(back->Pixels32(), texture.Pixels32());
}

TEST_F(TextureTest, BilinearReadsBlendTheNearestTexels) {
    Texture2D strip(2, 1);
    strip.SetPixel(0, 0, Color::Black());
    strip.SetPixel(1, 0, Color::White());
    struct Case {
        TextureWrapMode wrap;
        float u;
        float gray;
    };
    // With two texels the centres lie at u 0.25 and 0.75. At 0.625 the read is three quarters of
    // the way from black to white, hence 0.75. At 0 Clamp stays on black, while Repeat blends
    // black equally with the white texel from the other end. Repeat takes both 1.25 and -0.75 back
    // to 0.25, the black centre.
    const Case cases[] = {
        {TextureWrapMode::Clamp, 0.25f, 0.0f},   {TextureWrapMode::Clamp, 0.5f, 0.5f},
        {TextureWrapMode::Clamp, 0.625f, 0.75f}, {TextureWrapMode::Clamp, 0.0f, 0.0f},
        {TextureWrapMode::Clamp, 1.0f, 1.0f},    {TextureWrapMode::Repeat, 0.0f, 0.5f},
        {TextureWrapMode::Repeat, 1.25f, 0.0f},  {TextureWrapMode::Repeat, -0.75f, 0.0f},
    };
    for (const Case& c : cases) {
        strip.wrapMode = c.wrap;
        const Color read = strip.GetPixelBilinear(c.u, 0.5f);
        EXPECT_NEAR(read.r, c.gray, 1e-5f) << "u " << c.u;
        EXPECT_NEAR(read.a, 1.0f, 1e-5f);
    }

    Texture2D square(2, 2);
    square.wrapMode = TextureWrapMode::Clamp;
    square.SetPixel(0, 0, Color(1, 0, 0, 1));
    square.SetPixel(1, 0, Color(0, 1, 0, 1));
    square.SetPixel(0, 1, Color(0, 0, 1, 1));
    square.SetPixel(1, 1, Color(1, 1, 1, 1));
    // The middle weighs all four texels equally: each channel is 1 in two of them, so it reads
    // 0.5.
    EXPECT_EQ(square.GetPixelBilinear(0.5f, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // This is the exact centre of texel (0, 1), so no neighbour contributes.
    EXPECT_EQ(square.GetPixelBilinear(0.25f, 0.75f), Color(0, 0, 1, 1));
    // A texture without pixels reads as clear instead of failing.
    EXPECT_EQ(Texture2D().GetPixelBilinear(0.5f, 0.5f), Color::Clear());
}

TEST_F(TextureTest, JpegDecodes) {
    const Color32 orange(250, 120, 20, 255);
    const Color32 teal(20, 160, 150, 255);
    const std::vector<uint8_t> jpeg = MakeJpeg(32, 16, orange, teal);
    Texture2D texture;
    ASSERT_TRUE(texture.LoadImage(jpeg));
    EXPECT_EQ(texture.Width(), 32);
    EXPECT_EQ(texture.Height(), 16);
    // Both sample points lie well away from the seam at x = 16, where compression could mix the
    // two colours.
    ExpectColorNear(texture.GetPixel32(4, 8), orange, 8);
    ExpectColorNear(texture.GetPixel32(28, 3), teal, 8);
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
}

TEST_F(TextureTest, BadImageDataIsRefusedWithAnError) {
    const std::string png = PngText(8, 8, Color32(1, 2, 3, 255));
    const std::vector<uint8_t> validPng(png.begin(), png.end());
    const std::vector<uint8_t> validJpeg = MakeJpeg(16, 16, Color32(9, 9, 9), Color32(9, 9, 9));
    // Large enough that a cut at 90% falls inside the picture data, past the headers.
    const std::vector<uint8_t> bigJpeg = MakeJpeg(256, 256, Color32(250, 0, 0), Color32(0, 0, 250));
    std::vector<uint8_t> garbledPng = validPng;
    // The signature and header chunk end before byte 40, and the last 12 bytes are the end chunk.
    // Both stay intact, so the data still looks like a PNG and fails further in.
    for (size_t i = 40; i < garbledPng.size() - 12; ++i)
        garbledPng[i] ^= 0x5A;
    // A well-formed header that claims 100000 x 100000 pixels.
    std::vector<uint8_t> hugePng = validPng;
    // Width is stored at byte 16 and height at byte 20, high byte first: 0x000186A0 is 100000.
    for (int at : {16, 20}) {
        hugePng[at] = 0x00;
        hugePng[at + 1] = 0x01;
        hugePng[at + 2] = 0x86;
        hugePng[at + 3] = 0xA0;
    }
    // The checksum covers the header chunk's 4 type bytes and 13 data bytes, from byte 12. Without
    // a new one, the file could be refused for a bad checksum before its size is considered.
    const uint32_t crc = PngCrc(hugePng.data() + 12, 17);
    // The checksum sits right after those 17 bytes, at 29, again with the high byte first.
    for (int i = 0; i < 4; ++i)
        hugePng[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"png signature only", {validPng.begin(), validPng.begin() + 8}},
        {"cut-off png", {validPng.begin(), validPng.begin() + validPng.size() / 2}},
        {"garbled png", garbledPng},
        {"huge png", hugePng},
        {"jpeg header only", {validJpeg.begin(), validJpeg.begin() + 20}},
        {"cut-off jpeg header", {validJpeg.begin(), validJpeg.begin() + validJpeg.size() / 2}},
        {"cut-off jpeg data", {bigJpeg.begin(), bigJpeg.begin() + bigJpeg.size() * 9 / 10}},
    };
    // This texture is reused for all cases: a refused load must leave its size and pixels as they
    // were.
    Texture2D texture(2, 2, "Kept");
    texture.SetPixel(1, 1, Color::Red());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        EXPECT_EQ(Texture2D::FromBytes(c.bytes), nullptr);
        EXPECT_FALSE(texture.LoadImage(c.bytes));
        // One error comes from FromBytes and one from LoadImage. The log is cleared for each case,
        // so the count does not build up.
        EXPECT_EQ(log_.Count(LogType::Error), 2u);
        EXPECT_FALSE(ImageCodec::Decode(c.bytes).error.empty());
        EXPECT_EQ(texture.Width(), 2);
        EXPECT_EQ(texture.GetPixel(1, 1), Color::Red());
    }
    // The log now holds the last case alone, since each round cleared it.
    EXPECT_TRUE(log_.Contains(LogType::Error, "Texture \"Kept\": "));
    // The reason must name the real problem, so that a size limit or a truncated file is not
    // reported as general damage.
    EXPECT_NE(ImageCodec::Decode(hugePng).error.find("too large"), std::string::npos);
    const std::vector<uint8_t> cutData(bigJpeg.begin(), bigJpeg.begin() + bigJpeg.size() * 9 / 10);
    EXPECT_NE(ImageCodec::Decode(cutData).error.find("cut off"), std::string::npos);
}

// Damaged copies of valid files: each either decodes or gives a reason, and never crashes.
TEST_F(TextureTest, DamagedFilesNeverCrashTheDecoders) {
    const std::string png = PngText(16, 16, Color32(40, 80, 120, 255));
    const std::vector<std::vector<uint8_t>> originals = {
        {png.begin(), png.end()}, MakeJpeg(24, 16, Color32(200, 10, 10), Color32(10, 10, 200))};
    // A fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 random(1234);
    int refused = 0;
    for (const auto& original : originals) {
        for (int round = 0; round < 300; ++round) {
            std::vector<uint8_t> bytes = original;
            // Between 1 and 8 bytes are overwritten at random places, and a place may be hit
            // twice.
            const int flips = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < flips; ++i)
                bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
            // About one copy in four is also cut to a random shorter length, which can be zero.
            if (random() % 4 == 0)
                bytes.resize(random() % bytes.size());
            DecodedImage decoded = ImageCodec::Decode(bytes);
            if (decoded) {
                // A damaged file may still decode, but its pixel count must agree with its stated
                // size, or later reads could run past the end.
                EXPECT_EQ(decoded.image->pixels.size(),
                          static_cast<size_t>(decoded.image->width) * decoded.image->height);
            } else {
                EXPECT_FALSE(decoded.error.empty());
                ++refused;
            }
        }
    }
    // Of the 600 damaged copies more than 100 must be refused, which shows that the error path was
    // really exercised.
    EXPECT_GT(refused, 100);
}

TEST_F(TextureTest, TexturesAndSpritesComeFromTheAssetsFolder) {
    WriteAsset("Textures/dot.png", PngText(6, 4, Color32(0, 0, 255, 255)));
    Texture2D* dot = Textures::Load("Textures/dot");
    ASSERT_NE(dot, nullptr);
    // The name is the last part of the path, without folder or extension.
    EXPECT_EQ(dot->Name(), "dot");
    EXPECT_EQ(dot->Width(), 6);
    // The second load must return the same object, not a new texture with equal pixels.
    EXPECT_EQ(Textures::Load("Textures/dot"), dot);
    EXPECT_EQ(Textures::Load("Textures/none"), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Error, "Texture \"Textures/none\" not found"));
    // A path that climbs out of the assets folder gives no texture.
    EXPECT_EQ(Textures::Load("../dot"), nullptr);
    WriteAsset("Textures/broken.png", "not really a png");
    EXPECT_EQ(Textures::Load("Textures/broken"), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Error, "Textures/broken.png: not a PNG or JPEG image"));

    // A sprite read from a whole image finds its texture on first use.
    Sprite* fileSprite = Assets::LoadSprite("Textures/dot");
    ASSERT_NE(fileSprite, nullptr);
    EXPECT_EQ(Textures::ForSprite(*fileSprite), dot);
    // The lookup also stores the texture in the sprite, so it is linked from then on.
    EXPECT_EQ(fileSprite->texture.Get(), dot);

    // Sprites made at run time show their texture with a pivot.
    auto whole = Sprites::Create(*dot, Vector2(0.5f, 0));
    EXPECT_EQ(whole->rect, Rect(0, 0, 6, 4));
    EXPECT_EQ(whole->pivot, Vector2(0.5f, 0));
    EXPECT_EQ(whole->texture.Get(), dot);
    auto part = Sprites::Create(*dot, Rect(4, 2, 10, 10));
    // The requested rectangle is trimmed to the 6 x 4 texture: from (4, 2) only 6 - 4 = 2 columns
    // and 4 - 2 = 2 rows remain.
    EXPECT_EQ(part->rect, Rect(4, 2, 2, 2));
    EXPECT_EQ(Textures::ForSprite(*part), dot);
}

TEST_F(TextureTest, AFileAskedForEveryFrameIsReadOnceAndAMissingOneReportedOnce) {
    WriteAsset("Textures/photo.png", PngText(2, 2, Color32(255, 0, 0, 255)));
    Texture2D* photo = Textures::LoadFile("Textures/photo.png");
    ASSERT_NE(photo, nullptr);
    // Loaded once, it is found in memory: the disk is not looked at again.
    std::filesystem::remove(assets_.Path() / "Textures/photo.png");
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_EQ(Textures::LoadFile("Textures/photo.png"), photo);
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_EQ(Textures::LoadFile("Textures/gone.png"), nullptr);
    // Ten failed requests leave a single error, so the miss must be remembered as well as the
    // successful load.
    EXPECT_EQ(log_.Count(LogType::Error), 1u);
    EXPECT_TRUE(log_.Contains(LogType::Error, "Texture \"Textures/gone.png\" not found"));
}

}  // namespace
