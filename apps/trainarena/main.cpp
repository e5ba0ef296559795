// The game's executable: parses the launch options and runs the engine from the first scene.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppComponents.h"
#include "binding/BindingComponents.h"
#include "core/CoreComponents.h"
#include "data/localization/Localization.h"
#include "engine/runtime/LaunchOptions.h"
#include "engine/runtime/MainLoop.h"
#include "frontend/DesktopFrontEnd.h"
#include "match/MatchComponents.h"
#include "platform/PlatformComponents.h"
#include "services/host/HostComponents.h"
#include "services/save/DatabaseService.h"
#include "services/save/SaveComponents.h"
#include "services/server/DocumentStorageAdapter.h"
#include "services/server/LocalServerService.h"
#include "ui/UiShellComponents.h"
#include "ui/localization/LocalizationComponents.h"

namespace {

// The first scene of the game: the start-up runner with the login worker.
constexpr const char* kFirstScene = "Start";

std::atomic<bool> stopRequested{false};

void OnSignal(int) {
    stopRequested.store(true);
}

// Every component type the scene files may name (the engine's own are registered by the
// main loop).
void RegisterGameComponents() {
    core::RegisterCoreComponents();
    binding::RegisterBindingComponents();
    platform::RegisterPlatformComponents();
    services::RegisterSaveComponents();
    services::RegisterHostComponents();
    ui::RegisterUiShellComponents();
    app::RegisterAppComponents();
    ui::RegisterLocalizationComponents();
    match::RegisterMatchComponents();
}

// The server keeps the player's documents in the encrypted save files.
void InstallSaveStorage() {
    services::LocalServerService::SetStorageProvider(
        services::AdaptSingletonStorage<services::DatabaseService>());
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
    RegisterGameComponents();
    InstallSaveStorage();
    ui::InstallUiShellHooks();
    data::Localization::InstallCurrentLanguageHook();
    return engine::RunMainLoop(*options, kFirstScene, stopRequested,
                               frontend::CreateDesktopFrontEnd);
}
