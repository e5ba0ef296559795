// Cost of the world overlays' late update in the shipped "Level" scene: the six name tags
// following their trains and the indicator monitor placing five off-screen enemies, against
// the same tags with the monitor switched off, in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "MatchBenchSupport.h"
#include "engine/assets/Assets.h"
#include "engine/system/LogCapture.h"
#include "engine/system/Paths.h"
#include "match/Train.h"
#include "match/overlays/EnemyPositionMonitor.h"
#include "match/overlays/UIFollow.h"

namespace {

constexpr int kLateUpdatesPerSide = 200;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_OverlaysFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    const auto root = matchbench::RepositoryRoot();
    if (root.empty()) {
        state.SkipWithError("no shipped assets found");
        return;
    }
    engine::Paths::SetAssetsPath(root / "assets");
    engine::Assets::Clear();
    matchbench::RegisterMatchSceneComponents();
    match::TrainManager* manager = matchbench::LoadShippedLevel(5);
    auto* monitor = manager && manager->enemyPositionMonitor
                        ? manager->enemyPositionMonitor->GetGameObject()
                              .GetComponent<match::EnemyPositionMonitor>()
                        : nullptr;
    if (!monitor) {
        state.SkipWithError("the Level scene did not start six trains and the monitor");
        return;
    }
    // The enemies stand in a ring well outside the match camera's view.
    const engine::Vector3 centre = manager->player->trainHead->Position();
    std::vector<match::UIFollow*> tags;
    int i = 0;
    for (const auto& train : manager->trains()) {
        tags.push_back(train->trainHead->GetGameObject().GetComponentInChildren<match::UIFollow>());
        if (train.Get() == manager->player.Get())
            continue;
        const float angle = static_cast<float>(i++) * 1.2566f;
        train->trainHead->SetPosition(centre +
                                      engine::Vector3(std::cos(angle), 0, std::sin(angle)) * 40);
    }
    double on = 0, off = 0;
    for (auto _ : state) {
        for (const bool enabled : {true, false}) {
            monitor->SetEnableMonitor(enabled);
            const auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < kLateUpdatesPerSide; ++frame) {
                for (match::UIFollow* tag : tags)
                    tag->LateUpdate();
                monitor->LateUpdate();
            }
            (enabled ? on : off) += Seconds(start);
        }
    }
    const double frames = static_cast<double>(state.iterations()) * kLateUpdatesPerSide;
    state.counters["monitor_on_us"] = frames ? on / frames * 1e6 : 0;
    state.counters["monitor_off_us"] = frames ? off / frames * 1e6 : 0;
    state.counters["on_to_off_ratio"] = off > 0 ? on / off : 0;
    engine::Engine::Reset();
    engine::Assets::Clear();
    engine::Paths::ResetForTests();
    match::TrainManager::ResetHooksForTests();
}
BENCHMARK(BM_OverlaysFrame)->Unit(benchmark::kMillisecond);

}  // namespace
