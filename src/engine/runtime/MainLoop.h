#pragma once

#include <atomic>

#include "engine/runtime/FrontEnd.h"
#include "engine/runtime/LaunchOptions.h"

namespace engine {

// Runs the engine from the first scene until the game quits: with a frame count, that many
// frames of 1/target-frame-rate seconds each as fast as possible; otherwise in real time at
// the target frame rate. `stop` (set from a signal handler) quits like Application::Quit.
// `frontEnd`, when given, makes the window once the engine is set up (it may give nothing:
// headless; when it throws FrontEndUnavailable the game exits with 1). Returns the process
// exit code.
int RunMainLoop(const LaunchOptions& options, const char* defaultScene,
                const std::atomic<bool>& stop, const FrontEndFactory& frontEnd = {});

}  // namespace engine
