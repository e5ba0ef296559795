#include "app/launch/GameLauncher.h"

#include <cstdio>
#include <filesystem>

#include "app/GameComponents.h"
#include "app/ShellHooks.h"
#include "app/startup/MasterServer.h"
#include "data/localization/Localization.h"
#include "engine/runtime/LaunchOptions.h"
#include "engine/runtime/MainLoop.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"
#include "services/save/DataFolderCheck.h"
#include "services/save/DatabaseService.h"
#include "services/server/DocumentStorageAdapter.h"
#include "services/server/LocalServerService.h"
#include "ui/UiShellComponents.h"

namespace app {

namespace {

// The first scene of the game: the splash screens, which lead to the start-up ("Start").
constexpr const char* FirstScene = "Splash";

// The server keeps the player's documents in the encrypted save files.
void InstallSaveStorage() {
    services::LocalServerService::SetStorageProvider(
        services::AdaptSingletonStorage<services::DatabaseService>());
}

}  // namespace

int RunGame(const std::vector<std::string>& args, const std::atomic<bool>& stop,
            const engine::FrontEndFactory& frontEnd) {
    std::string error;
    const auto options = engine::LaunchOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "trainarena: %s\n%s", error.c_str(), engine::LaunchOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(engine::LaunchOptions::Usage(), stdout);
        return 0;
    }
    // A game that cannot save would lose all progress silently: refuse to start instead.
    const std::filesystem::path dataFolder = options->dataDir
                                                 ? std::filesystem::path(*options->dataDir)
                                                 : engine::Paths::PersistentDataPath();
    if (!services::CheckDataFolderWritable(dataFolder))
        return 1;
    engine::Paths::SetPersistentDataPath(dataFolder);
    engine::Log::Info("Data folder: " + dataFolder.string());
    MasterServer::SetCdnUrlOverride(options->cdnUrl.value_or(""));
    RegisterGameComponents();
    InstallSaveStorage();
    ui::InstallUiShellHooks();
    app::InstallShellHooks();
    data::Localization::InstallCurrentLanguageHook();
    return engine::RunMainLoop(*options, FirstScene, stop, frontEnd);
}

}  // namespace app
