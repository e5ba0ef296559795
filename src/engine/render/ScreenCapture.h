#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Screenshots of what the cameras drew, as PNG files.
class ScreenCapture {
public:
    static constexpr int MaxSuperSize = 8;

    // Writes the screen as a PNG file of superSize times the screen's width and height, once
    // the current frame has been drawn (asked for between frames: at once, from the last
    // frame drawn). Relative paths start at the current folder; missing folders are
    // created. A superSize outside 1..MaxSuperSize is clamped with a warning; a failed
    // write is logged.
    static void CaptureScreenshot(const std::filesystem::path& path, int superSize = 1);

    // The screen as drawn last, as PNG bytes at superSize.
    static std::vector<uint8_t> EncodeScreenToPng(int superSize = 1);

    // Writes the captures asked for during the frame (the engine's end-of-frame hook).
    // With a screen reader installed it leaves them for WriteFromScreenReader.
    static void WritePending();

    // How a window front end reads back the picture it drew: sets the size and the pixels
    // (bottom row first); false when it could not.
    using ScreenReader = std::function<bool(int& width, int& height, std::vector<Color32>& pixels)>;
    // Installs (or, with an empty one, removes) the reader of the running engine. While one
    // is installed every capture waits for the next frame the front end draws and shows the
    // window's pixels instead of the headless picture.
    static void SetScreenReader(ScreenReader reader);
    // Reads the window's pixels for the waiting captures; the front end calls it once it has
    // drawn a frame and before it shows it. The PNG files are encoded and written on a thread
    // of their own (a large one takes long enough to stall frames), each logged once written.
    static void WriteFromScreenReader();
    // Waits until every capture started by WriteFromScreenReader is written.
    static void FinishWrites();
};

}  // namespace engine
