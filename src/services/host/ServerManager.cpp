#include "services/host/ServerManager.h"

#include "engine/scene/SceneManager.h"
#include "engine/system/Log.h"
#include "platform/SceneInstance.h"
#include "services/host/LocalServer.h"
#include "services/host/NetworkCore.h"
#include "services/host/RemoteServer.h"

namespace services {

ServerManager* ServerManager::Instance() {
    return platform::FindRecordedInstance(instance_, "Can not find ServerManager instance");
}

void ServerManager::Awake() {
    // Released with this object, so the event never reaches a dead manager.
    Own(NetworkCore::Instance().Initialized.Subscribe(
        {this, &ServerManager::OnNetworkInitialized}));
    engine::SceneManager::Get().DontDestroyOnLoad(GetGameObject());
}

void ServerManager::Init() {
    if (serverInstance_) {
        engine::Log::Warning(
            "ServerManager has a host already; the second initialisation is ignored", this);
        return;
    }
    switch (serverMode) {
        case ServerMode::LocalServer:
            serverInstance_ = std::make_unique<LocalServer>();
            break;
        case ServerMode::RemoteServer:
            serverInstance_ = std::make_unique<RemoteServer>();
            break;
        default:
            engine::Log::Error("Unknown server mode", this);
            return;
    }
    serverInstance_->Init();
}

void ServerManager::Update() {
    if (serverInstance_)
        serverInstance_->Update();
}

void ServerManager::OnApplicationQuit() {
    if (serverInstance_)
        serverInstance_->Shutdown();
}

void ServerManager::OnDisable() {
    if (instance_.Get() == this)
        instance_.Reset();
}

}  // namespace services
