#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "engine/runtime/FrontEnd.h"
#include "engine/runtime/LaunchOptions.h"

namespace engine {

// Runs the engine from the first scene until the game quits: with a frame count, that many
// frames of 1/target-frame-rate seconds each as fast as possible; otherwise in real time at
// the target frame rate. `stop` (set from a signal handler) quits like Application::Quit.
// `frontEnd`, when given, makes the window once the engine is set up (it may give nothing:
// headless; when it throws FrontEndUnavailable the game exits with 1). `prepare`, when
// given, runs once the engine is set up and seeded and before the first scene loads, with
// that scene's name and a function that runs one frame (these frames do not count against
// --frames); when it returns false the run ends with exit code 1. Returns the process exit
// code.
using BeforeFirstScene =
    std::function<bool(const std::string& firstScene, const std::function<void()>& stepFrame)>;
int RunMainLoop(const LaunchOptions& options, const char* defaultScene,
                const std::atomic<bool>& stop, const FrontEndFactory& frontEnd = {},
                const BeforeFirstScene& prepare = {});

}  // namespace engine
