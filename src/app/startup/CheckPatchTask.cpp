#include "app/startup/CheckPatchTask.h"

#include <algorithm>
#include <filesystem>

#include "app/startup/MasterServer.h"
#include "app/startup/StartupErrorBox.h"
#include "core/Format.h"
#include "engine/assets/AssetBundleManager.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"
#include "platform/PlatformHooks.h"

namespace app {

void CheckPatchTask::StartTask() {
    StartRoutine(Run());
}

void CheckPatchTask::Note(const std::string& line) const {
    if (enableDebug)
        engine::Log::Info(line, this);
}

std::string CheckPatchTask::LocalPath() {
    const std::filesystem::path folder = engine::Paths::StreamingAssetsPath() / "AssetBundles";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return {};
    return folder.string() + "/";
}

std::string CheckPatchTask::ChooseSource() const {
    MasterServer* server = MasterServer::Instance();
    if (!server || server->cdnUrl.empty() || !platform::PlatformHooks::NetworkReachable())
        return {};
    const MasterServer::Config& config = server->currentConfig;
    if (!config.enablePatchServer || !config.patchVersions)
        return {};
    const auto& versions = *config.patchVersions;
    if (std::find(versions.begin(), versions.end(), currentPatchVersion) == versions.end())
        return {};
    return core::Format("{0}/{1}/v{2}/", server->cdnUrl, bundleUri, currentPatchVersion);
}

engine::Routine CheckPatchTask::BringUp(std::string address) {
    engine::AssetBundleManager& manager = engine::AssetBundleManager::Get();
    if (address.empty()) {
        Note("Initialize Manager with development mode.");
        manager.SetDevelopmentSource();
    } else {
        Note(core::Format("Initialize Manager. url={0}", address));
        manager.SetSourceUrl(address);
    }
    if (auto pending = manager.Initialise())
        co_await pending;
    successFlag_ = manager.HasManifest();
}

engine::Routine CheckPatchTask::Run() {
    engine::AssetBundleManager::Get().SetLogMode(engine::BundleLogMode::ErrorsOnly);
    const std::string localPath = LocalPath();
    const std::string server = ChooseSource();

    co_await BringUp(server.empty() ? localPath : server);
    if (!successFlag_ && !server.empty()) {
        Note("Failed to download server AssetBundles, use local instead.");
        engine::AssetBundleManager::Get().Reset();
        co_await BringUp(localPath);
    }
    if (successFlag_) {
        Note("AssetBundle initialized.");
        isDone_ = true;
        progress_ = 1;
        co_return;
    }
    Note("Failed to load local AssetBundle.");
    OpenStartupErrorBox(messageBoxName, "数据错误", "游戏资源错误\n请重新安装游戏！");
}

}  // namespace app
