#include "app/login/StartLogin.h"

#include <utility>

#include "app/globals/GlobalManager.h"
#include "engine/routine/Routine.h"
#include "engine/system/Log.h"
#include "services/client/ClientService.h"
#include "services/host/NetworkCore.h"
#include "services/server/LocalServerService.h"

namespace app {

namespace {

// Queues one request on the facade's request interface; without one (no host was made)
// the request cannot be sent, which is logged.
template <class Request>
void Send(const char* name, Request request) {
    const auto& server = services::ClientService::Instance().ServerService();
    if (!server) {
        engine::Log::Error(std::string("StartLogin: no server to send ") + name + " to");
        return;
    }
    request(*server);
}

}  // namespace

void StartLogin::StartTask() {
    if (started_) {
        engine::Log::Warning("StartLogin started twice; ignored", this);
        return;
    }
    started_ = true;
    StartRoutine(Run());
}

engine::Routine StartLogin::Run() {
    services::NetworkCore::Instance().Init();
    co_await engine::NextFrame{};

    GlobalManager::Instance();
    co_await engine::NextFrame{};

    Send("GetInventoryData", [](services::IServerService& s) { s.GetInventoryData(); });
    co_await engine::NextFrame{};

    Send("GetPlayerData", [](services::IServerService& s) { s.GetPlayerData(); });
    co_await engine::NextFrame{};

    Send("GetStateData", [](services::IServerService& s) { s.GetStateData(); });
    co_await engine::NextFrame{};

    services::LocalServerService::Instance().BeginGame();
    done_ = true;
    progress_ = 1;
}

}  // namespace app
