#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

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
    static void WritePending();
};

}  // namespace engine
