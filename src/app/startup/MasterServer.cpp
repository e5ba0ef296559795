#include "app/startup/MasterServer.h"

#include <utility>

#include "engine/scene/FindObjects.h"
#include "engine/system/Log.h"

namespace app {

namespace {

std::string& CdnUrlOverride() {
    static std::string url;
    return url;
}

}  // namespace

MasterServer* MasterServer::Instance() {
    if (instance_)
        return instance_.Get();
    if (auto* found = engine::FindObjectOfType<MasterServer>()) {
        instance_ = found;
        return found;
    }
    engine::Log::Info("Can not find MasterServer instance");
    return nullptr;
}

void MasterServer::SetCdnUrlOverride(std::string url) {
    CdnUrlOverride() = std::move(url);
}

void MasterServer::Awake() {
    instance_ = this;
    currentConfig = Config{};
    if (!CdnUrlOverride().empty())
        cdnUrl = CdnUrlOverride();
}

void MasterServer::OnDisable() {
    if (instance_ == this)
        instance_.Reset();
}

}  // namespace app
