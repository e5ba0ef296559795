// Cost of one frame of a match: six scripted trains of a head and 10 carriages fighting on
// level_01, with every engine system running (physics, animators, tweens, routines). Reported
// as the share of the 33.3 ms frame budget of the game's 30 frames per second.
#include <benchmark/benchmark.h>

#include "MatchBenchScene.h"
#include "engine/system/LogCapture.h"
#include "engine/system/TempFolder.h"

namespace {

void StartMatch() {
    matchbench::LoadMatch();
    if (auto* manager = match::TrainManager::Instance())
        manager->gameState = match::TrainManager::GameState::Run;
}

void BM_MatchFrameScripted(benchmark::State& state) {
    engine::testing::TempFolder assets;
    engine::LogCapture quiet;  // the match's information lines stay out of the report
    if (!matchbench::SetUpBench(state, assets.Path()))
        return;
    StartMatch();
    matchbench::TimeFrames(state, [] { StartMatch(); });
    matchbench::TearDownBench();
}
BENCHMARK(BM_MatchFrameScripted)->Unit(benchmark::kMillisecond);

}  // namespace
