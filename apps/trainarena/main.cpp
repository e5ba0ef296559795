// The game's executable: stops cleanly on SIGINT and SIGTERM and runs the game in the desktop
// window where there is a display.
#include <atomic>
#include <csignal>
#include <string>
#include <vector>

#include "app/launch/GameLauncher.h"
#include "frontend/DesktopFrontEnd.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) {
    stopRequested.store(true);
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    return app::RunGame(std::vector<std::string>(argv + 1, argv + argc), stopRequested,
                        frontend::CreateDesktopFrontEnd);
}
