/*
 * Takes screenshots three ways and decodes the PNG files to compare them with what was on the
 * screen: from a component during a frame, directly between frames, and through a reader that
 * stands in for a window. Without a reader the file can be read as soon as the frame or call
 * returns. With one, the pixels are fetched by WriteFromScreenReader and the file is ready after
 * FinishWrites.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/render/RenderFixture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/system/AssetFiles.h"
#include "engine/system/TempFolder.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Asks for a screenshot during its update, as a screenshot key would.
class Shooter : public Component {
public:
    std::filesystem::path path;
    int superSize = 1;
    void Update() override {
        if (!path.empty())
            ScreenCapture::CaptureScreenshot(path, superSize);
        // Clearing the path makes each request a single shot; later frames find it empty and
        // capture nothing.
        path.clear();
    }
};

class ScreenCaptureTest : public RenderFixture {
protected:
    // A missing or undecodable file gives a default image, so the size checks in the calling test
    // fail instead of pixels being read.
    PixelImage ReadPng(const std::filesystem::path& file) {
        auto bytes = ReadBinaryFile(file);
        if (!bytes)
            return {};
        DecodedImage decoded = ImageCodec::DecodePng(*bytes);
        EXPECT_TRUE(decoded) << decoded.error;
        return decoded ? *decoded.image : PixelImage{};
    }
    TempFolder out_;
};

TEST_F(ScreenCaptureTest, WritesWhatWasDrawnAtAMultipleOfTheScreenSize) {
    Camera& camera = MakeCamera("Cam", {0, 0, -10});
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = Color::Green();
    MakeRenderer("Box", Vector3::Zero(), &MakeMaterial("Red", Color::Red()));
    Shooter& shooter = GameObject::Create("Shooter").AddComponent<Shooter>();
    // The shooter's path is still empty here, so this frame draws without a capture.
    Frame();
    // The test itself does not create the "shots" folder; the capture has to.
    shooter.path = out_.Path() / "shots" / "Screenshot-0.png";
    shooter.superSize = 2;
    Frame();

    const PixelImage shot = ReadPng(out_.Path() / "shots" / "Screenshot-0.png");
    ASSERT_EQ(shot.width, 2 * ScreenWidth);
    ASSERT_EQ(shot.height, 2 * ScreenHeight);
    auto at = [&](int x, int y) { return shot.pixels[static_cast<size_t>(y) * shot.width + x]; };
    EXPECT_EQ(at(0, 0), Color32(0, 255, 0, 255));
    EXPECT_EQ(at(shot.width / 2, shot.height / 2), Color32(255, 0, 0, 255));
    // Each screen pixel is a 2 x 2 block; the file's first row is the screen's top row.
    const RenderTexture& screen = Graphics::ScreenPixels();
    // The odd steps visit both halves of the 2 x 2 blocks without checking every pixel. File row
    // 14 is screen row 120 - 1 - 7 = 112.
    for (int y = 0; y < shot.height; y += 7)
        for (int x = 0; x < shot.width; x += 5)
            ASSERT_EQ(at(x, y), screen.GetPixel32(x / 2, ScreenHeight - 1 - y / 2));
}

TEST_F(ScreenCaptureTest, BetweenFramesAndWithoutCamerasTheScreenIsStillDefined) {
    const auto path = out_.Path() / "black.png";
    ScreenCapture::CaptureScreenshot(path, 0);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "super size 0 taken as 1"));
    const PixelImage shot = ReadPng(path);
    ASSERT_EQ(shot.width, ScreenWidth);
    ASSERT_EQ(shot.height, ScreenHeight);
    // With no camera and no frame drawn, the picture is opaque black.
    EXPECT_EQ(shot.pixels[0], Color32(0, 0, 0, 255));

    Screen::SetResolution(30, 20);
    // The size follows the resolution set just before: 30 x 20 at three times gives 90 x 60.
    const std::vector<uint8_t> png = ScreenCapture::EncodeScreenToPng(3);
    DecodedImage decoded = ImageCodec::DecodePng(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.image->width, 90);
    EXPECT_EQ(decoded.image->height, 60);

    ScreenCapture::CaptureScreenshot("");
    EXPECT_TRUE(log_.Contains(LogType::Error, "no file name"));
}

TEST_F(ScreenCaptureTest, AWindowCaptureIsWrittenOffTheFrameAndLogged) {
    // A window's reader: 3 x 2 pixels, bottom row blue, top row white.
    std::thread::id readOn;
    ScreenCapture::SetScreenReader([&](int& w, int& h, std::vector<Color32>& pixels) {
        readOn = std::this_thread::get_id();
        w = 3;
        h = 2;
        pixels.assign(3, Color32(0, 0, 255, 255));
        pixels.resize(6, Color32(255, 255, 255, 255));
        return true;
    });
    const auto file = out_.Path() / "Screenshot-1.png";
    ScreenCapture::CaptureScreenshot(file, 2);
    ScreenCapture::WriteFromScreenReader();
    EXPECT_EQ(readOn, std::this_thread::get_id());  // the pixels are read with the frame
    // The file may still be being written, so the test waits for it before reading.
    ScreenCapture::FinishWrites();
    const PixelImage shot = ReadPng(file);
    ASSERT_EQ(shot.width, 6);
    ASSERT_EQ(shot.height, 4);
    // The reader delivers rows from the bottom, so the file's first pixel is white and its last is
    // blue.
    EXPECT_EQ(shot.pixels[0], Color32(255, 255, 255, 255));
    EXPECT_EQ(shot.pixels.back(), Color32(0, 0, 255, 255));
    EXPECT_TRUE(log_.Contains(LogType::Info, "Screen capture written to " + file.string()));
    // The reader holds a reference to a local variable, so it is removed before that variable goes
    // out of scope.
    ScreenCapture::SetScreenReader({});
}

}  // namespace
