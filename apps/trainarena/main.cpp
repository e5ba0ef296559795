// The game's executable: parses the launch options and runs the engine from the first scene.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/runtime/LaunchOptions.h"
#include "engine/runtime/MainLoop.h"
#include "engine/system/Log.h"

namespace {

// The first scene of the game.
constexpr const char* kFirstScene = "Boot";

std::atomic<bool> stopRequested{false};

void OnSignal(int) {
    stopRequested.store(true);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = engine::LaunchOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "trainarena: %s\n%s", error.c_str(), engine::LaunchOptions::Usage());
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!options->headless)
        engine::Log::Info("The desktop window is not available yet; running headless");
    return engine::RunMainLoop(*options, kFirstScene, stopRequested);
}
