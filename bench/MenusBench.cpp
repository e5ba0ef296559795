// The client mirrors: a full game-state push read through the game-state mirror and its
// item models, against the bare message reading the same push; and a ranking refresh of
// the ranking screen, against the server storing the same ranking alone. Compare each
// pair in one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/CoreComponents.h"
#include "core/SpriteTable.h"
#include "data/config/GameDataSet.h"
#include "data/message/StateMessage.h"
#include "engine/assets/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/system/LogCapture.h"
#include "engine/system/Paths.h"
#include "menus/ClientMirrors.h"
#include "menus/mirrors/GameStateManager.h"
#include "menus/rank/RankPanelViewModel.h"
#include "services/ServicesReset.h"
#include "services/client/ClientService.h"
#include "services/client/RankDataMessage.h"
#include "services/server/LocalServerService.h"
#include "services/server/MemoryDocumentStorage.h"
#include "support/SourceTree.h"

namespace {

// A started server whose game state holds an entry in every dictionary the mirror
// follows (each level and chapter, each ad placement, every daily and avatar mission,
// 100 ranking rows), the three mirrors, and one full state push recorded.
struct MirrorWorld {
    engine::LogCapture quiet;
    services::LocalServerService* server = nullptr;
    std::shared_ptr<data::NetBuffer> statePush;

    bool Start() {
        engine::Engine::Reset();
        engine::Paths::SetAssetsPath(testsupport::ShippedAssetsDir());
        core::RegisterCoreComponents();
        services::ResetServicesForTests();
        menus::ResetClientMirrorsForTests();
        auto storage = std::make_shared<services::MemoryDocumentStorage>();
        services::LocalServerService::SetStorageProvider([storage] { return storage; });
        server = &services::LocalServerService::Instance();
        server->SetClientService(&services::ClientService::Instance());
        server->Init();
        if (!server->StateDoc())
            return false;
        services::ClientService::Instance().SetServerService(
            std::shared_ptr<services::IServerService>(server, [](services::IServerService*) {}));
        // The first state push (the ranking's store) carries the whole document.
        auto watch = services::ClientService::Instance().PushStateDataEvent.Subscribe(
            [this](const services::ClientService::PushBuffer& b) {
                if (!statePush)
                    statePush = std::make_shared<data::NetBuffer>(*b);
            });
        FillState();
        menus::CreateClientMirrors();
        server->GetInventoryData();
        server->GetPlayerData();
        return statePush != nullptr;
    }

    void FillState() {
        const data::GameDataSet& tables = data::GameDataSet::Instance();
        data::State& state = *server->StateDoc();
        for (const auto& [id, row] : tables.levelDataDictionary)
            state.ModifyLevelState(id, false, true, 2);
        for (const auto& [id, row] : tables.dailyMissionDataDictionary)
            state.DailyMissions()->Set(id, Mission(id));
        for (const auto& [id, row] : tables.avatarMissionDic)
            state.AvatarMissions()->Set(id, Mission(id));
        auto ranking = std::make_shared<services::RankDataMessage>();
        ranking->localPlayerItem =
            std::make_shared<data::RankItemData>("icon_player_lv1", "Player", 120, 0, true);
        for (int rank = 1; rank <= 100; ++rank)
            ranking->rankDic.Add(rank, std::make_shared<data::RankItemData>(
                                           "RankAvatar_000", "AI", rank, 10000 - rank, false));
        server->RefreshRank(ranking);
    }

    static std::shared_ptr<data::MissionMessage> Mission(int32_t id) {
        auto mission = std::make_shared<data::MissionMessage>();
        mission->SetMissionID(id);
        mission->SetCurrentValue(1);
        return mission;
    }

    ~MirrorWorld() {
        menus::ResetClientMirrorsForTests();
        services::ResetServicesForTests();
    }
};

void BM_StatePushBareMessage(benchmark::State& state) {
    MirrorWorld world;
    if (!world.Start()) {
        state.SkipWithError("the server did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto message = std::make_shared<data::StateMessage>();
        data::NetBuffer push = *world.statePush;
        state.ResumeTiming();
        message->Deserialize(push);
        benchmark::DoNotOptimize(message->LevelStates()->Count());
        state.PauseTiming();
        message.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StatePushBareMessage)->Unit(benchmark::kMicrosecond);

void BM_StatePushThroughMirror(benchmark::State& state) {
    MirrorWorld world;
    if (!world.Start()) {
        state.SkipWithError("the server did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        menus::GameStateManager::ResetForTests();
        menus::GameStateManager& mirror = menus::GameStateManager::Instance();
        mirror.CreateInstance();
        data::NetBuffer push = *world.statePush;
        state.ResumeTiming();
        mirror.StateMsg()->Deserialize(push);
        benchmark::DoNotOptimize(mirror.DailyMissionsItemModelList()->Count());
        state.PauseTiming();
        menus::GameStateManager::ResetForTests();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StatePushThroughMirror)->Unit(benchmark::kMicrosecond);

void BM_RankingServerStoreOnly(benchmark::State& state) {
    MirrorWorld world;
    if (!world.Start()) {
        state.SkipWithError("the server did not start");
        return;
    }
    auto ranking = std::make_shared<services::RankDataMessage>();
    ranking->localPlayerItem =
        std::make_shared<data::RankItemData>("icon_player_lv1", "Player", 120, 0, true);
    for (int rank = 1; rank <= 100; ++rank)
        ranking->rankDic.Add(rank, std::make_shared<data::RankItemData>("RankAvatar_000", "AI",
                                                                        rank, 10000 - rank, false));
    for (auto _ : state)
        world.server->RefreshRank(ranking);
}
BENCHMARK(BM_RankingServerStoreOnly)->Unit(benchmark::kMicrosecond);

void BM_RankingRefresh(benchmark::State& state) {
    MirrorWorld world;
    if (!world.Start()) {
        state.SkipWithError("the server did not start");
        return;
    }
    engine::GameObject& holder = engine::GameObject::Create("Ranking");
    holder.SetActive(false);
    auto& ranking = holder.AddComponent<menus::RankPanelViewModel>();
    ranking.spriteTable = engine::Assets::Load<core::SpriteTable>("Configs/RankIcons");
    holder.SetActive(true);
    for (auto _ : state) {
        // A fresh ranking each time: the stored rows are thrown away first.
        state.PauseTiming();
        world.server->RefreshRank(std::make_shared<services::RankDataMessage>());
        state.ResumeTiming();
        ranking.RefreshRank();
        benchmark::DoNotOptimize(ranking.Rank());
    }
}
BENCHMARK(BM_RankingRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
