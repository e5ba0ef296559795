// Cost of the document pushes: a full push (every field, every record added) and a
// one-field push, written on the server and read by the client's message, for the profile
// and for a game state of typical size. The one-field benchmarks also report the size of
// that push against the size of the document's save text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/JsonExtension.h"
#include "data/document/Player.h"
#include "data/document/State.h"
#include "data/message/PlayerMessage.h"
#include "data/message/StateMessage.h"
#include "data/net/NetBuffer.h"

namespace {

using data::NetBuffer;

std::string SaveText(const auto& document) {
    return core::JsonExtension::ToJson(document, core::JsonFormatting::None,
                                       {core::JsonConverter::StringEnum});
}

void FillPlayer(data::Player& player) {
    player.SetUserID("3f6c1e0a-5b7d-4c2e-9a41-8d0f2b6c7e91");
    player.SetUsername("Conductor");
    player.SetUserIcon("icon_player_lv1");
    player.SetGold(12500);
    player.SetDiamond(340);
    player.SetPlayerLevel(7);
    player.SetRegistDate(core::DateTime(2024, 3, 1, 9, 0, 0, core::DateTimeKind::Local));
    player.SetSelectedCharacter("1003");
    player.SetSelectedWeapon("2002");
    player.SetSignDays(4);
    player.SetBestScore(12);
    player.SetLocalPlayerRank(
        std::make_shared<data::RankItemData>("icon_player_lv1", "Conductor", 17, 12500, true));
}

// 24 levels, 10 daily and 12 avatar missions, 6 ad counters, 3 timers, 50 ranking rows.
std::string StateText() {
    data::State state;
    state.SetUnlockedLevelChapters(11);
    for (int32_t level = 0; level < 24; ++level)
        state.ModifyLevelState(101 + level, level == 11, level <= 11, level < 11 ? 3 : 0);
    for (int32_t id = 0; id < 22; ++id) {
        auto mission = std::make_shared<data::MissionMessage>();
        mission->SetMissionID(500 + id);
        mission->SetCurrentValue(id * 3);
        (id < 10 ? state.DailyMissions() : state.AvatarMissions())->Add(500 + id, mission);
    }
    for (int i = 0; i < 6; ++i) {
        auto ad = std::make_shared<data::AdvertisementItemState>();
        ad->SetItemID("ad_" + std::to_string(i));
        ad->SetViewCount(i);
        state.AdItemStates()->Add("ad_" + std::to_string(i), ad);
    }
    for (const char* id : {"free_gold_hourly", "free_gold_video", "free_diamond_video"})
        state.AddFreeGoldReward(id, core::DateTime(2024, 3, 1, 6, 0, 0, core::DateTimeKind::Local));
    for (int32_t rank = 1; rank <= 50; ++rank)
        state.RankDataItems()->Add(
            rank, std::make_shared<data::RankItemData>("icon_ai", "Rival " + std::to_string(rank),
                                                       rank, 20000 - rank * 150, false));
    return SaveText(state);
}

void BM_PlayerFullPushEncode(benchmark::State& bench) {
    data::Player player;
    FillPlayer(player);
    for (auto _ : bench) {
        player.Message()->SetDirtyFlags(-1);
        player.LocalPlayerRank()->SetDirtyFlags(-1);
        player.PaymentState()->SetDirtyFlags(-1);
        benchmark::DoNotOptimize(player.GetMessageBuffer());
    }
}
BENCHMARK(BM_PlayerFullPushEncode);

void BM_PlayerFullPushDecode(benchmark::State& bench) {
    data::Player player;
    FillPlayer(player);
    const std::shared_ptr<NetBuffer> buffer = player.GetMessageBuffer();
    data::PlayerMessage client;
    for (auto _ : bench) {
        buffer->SetPosition(0);
        client.Deserialize(*buffer);
    }
    benchmark::DoNotOptimize(client.Gold());
}
BENCHMARK(BM_PlayerFullPushDecode);

void BM_PlayerOneFieldPush(benchmark::State& bench) {
    data::Player player;
    FillPlayer(player);
    data::PlayerMessage client;
    client.Deserialize(*player.GetMessageBuffer());
    std::size_t pushBytes = 0;
    for (auto _ : bench) {
        player.SetGold(player.Gold() + 1);
        const std::shared_ptr<NetBuffer> buffer = player.GetMessageBuffer();
        client.Deserialize(*buffer);
        pushBytes = buffer->LengthBytes();
    }
    bench.counters["push_bytes"] = static_cast<double>(pushBytes);
    bench.counters["json_bytes"] = static_cast<double>(SaveText(player).size());
}
BENCHMARK(BM_PlayerOneFieldPush);

void BM_StateFullPushEncode(benchmark::State& bench) {
    const core::JsonNode saved = core::JsonExtension::FromJson(StateText());
    for (auto _ : bench) {
        bench.PauseTiming();
        auto state = std::make_unique<data::State>();
        core::JsonReadContext context;
        core::FromJsonNode(*state, saved, context);  // loaded: every record pushes as added
        bench.ResumeTiming();
        benchmark::DoNotOptimize(state->GetMessageBuffer());
        bench.PauseTiming();
        state.reset();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_StateFullPushEncode);

void BM_StateFullPushDecode(benchmark::State& bench) {
    data::State state = core::JsonExtension::FromJson<data::State>(StateText());
    const std::shared_ptr<NetBuffer> buffer = state.GetMessageBuffer();
    for (auto _ : bench) {
        bench.PauseTiming();
        auto client = std::make_unique<data::StateMessage>();
        buffer->SetPosition(0);
        bench.ResumeTiming();
        client->Deserialize(*buffer);
        bench.PauseTiming();
        client.reset();
        bench.ResumeTiming();
    }
    bench.counters["push_bytes"] = static_cast<double>(buffer->LengthBytes());
}
BENCHMARK(BM_StateFullPushDecode);

// One ranking row's score changes in place: the push is the state's byte, ten empty deltas
// and one changed entry, while the save text holds the whole state.
void BM_StateOneFieldPush(benchmark::State& bench) {
    const std::string text = StateText();
    data::State state = core::JsonExtension::FromJson<data::State>(text);
    data::StateMessage client;
    client.Deserialize(*state.GetMessageBuffer());
    const std::shared_ptr<data::RankItemData> row = state.RankDataItems()->At(25);
    std::size_t pushBytes = 0;
    for (auto _ : bench) {
        row->SetGold(row->Gold() + 1);
        const std::shared_ptr<NetBuffer> buffer = state.GetMessageBuffer();
        client.Deserialize(*buffer);
        pushBytes = buffer->LengthBytes();
    }
    bench.counters["push_bytes"] = static_cast<double>(pushBytes);
    bench.counters["json_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_StateOneFieldPush);

}  // namespace
