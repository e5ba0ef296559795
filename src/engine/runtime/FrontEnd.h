#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

namespace engine {

struct LaunchOptions;

// A window the main loop runs the game in (the desktop front end). The main loop makes it
// once the engine is set up and before the first scene loads, and calls it around every
// frame; without one the game runs headless.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Before the frame: takes the window's events (input, resizing, focus, closing).
    virtual void BeginFrame() = 0;
    // After the frame: draws what the engine drew and shows it.
    virtual void EndFrame() = 0;
    // Whether showing a frame waits for the display's refresh (vsync), so the main loop does
    // not sleep to its target rate as well.
    virtual bool PacesFrames() const { return false; }
};

// Thrown by a front end factory when a window was expected and cannot be opened; the main loop
// says why in one line and exits with status 1 rather than run where nobody sees it.
class FrontEndUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Makes the front end for the launch options, or nothing (headless).
using FrontEndFactory = std::function<std::unique_ptr<FrontEnd>(const LaunchOptions&)>;

}  // namespace engine
