// Cost of one frame of a match: six scripted trains of a head and 10 carriages fighting on
// level_01, with every engine system running (physics, animators, tweens, routines). Reported
// as the share of the 33.3 ms frame budget of the game's 30 frames per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "LevelBenchSupport.h"
#include "ScriptedTrain.h"
#include "binding/BindingComponents.h"
#include "binding/BindingManager.h"
#include "core/CoreComponents.h"
#include "data/config/DataManager.h"
#include "data/config/GameDataSet.h"
#include "engine/assets/Assets.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSetup.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Log.h"
#include "engine/system/LogCapture.h"
#include "engine/system/Paths.h"
#include "engine/system/Random.h"
#include "engine/system/TempFolder.h"
#include "match/MatchComponents.h"
#include "match/TrainManager.h"
#include "platform/PlatformComponents.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrameBudget = 1.0 / 30;
constexpr int kFramesPerMatch = 300;  // then a new match, so six trains keep fighting

// A temporary assets folder with the shipped content, the test trains and a level scene of
// six long scripted trains.
bool PrepareAssets(const fs::path& assets) {
    const fs::path root = levelbench::RepositoryRoot();
    if (root.empty())
        return false;
    fs::create_directories(assets / "Prefabs");
    fs::create_directories(assets / "Scenes");
    for (const char* folder :
         {"Data", "Animations", "Materials", "Configs", "Prefabs/level", "Prefabs/weapon"})
        fs::create_directory_symlink(root / "assets" / folder, assets / folder);
    fs::create_directory_symlink(root / "tests/match/fixtures/Prefabs/role",
                                 assets / "Prefabs/role");
    std::ofstream(assets / "Scenes/Level.json") << R"({"objects": [
        {"name": "EventManager", "components": [{"type": "EventManager"}]},
        {"name": "TimeService", "components": [{"type": "TimeService"}]},
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
         {"type": "ThirdPersonCamera", "fields": {"offset": [0, 14, -9]}}]},
        {"name": "Trains"}, {"name": "Level"},
        {"name": "TrainManager", "components": [{"type": "TrainManager", "fields": {
            "playerPrefab": "scripted_train_long", "childNode": {"object": "Trains"},
            "levelNode": {"object": "Level"},
            "enemyPrefabs": [{"template": "Prefabs/role/scripted_train_long"}],
            "weaponPrefabs": [{"template": "Prefabs/weapon/head_ram"}]}}]}]})";
    return true;
}

void StartMatch() {
    levelbench::LoadFreshLevel();
    engine::Engine::Get().Step(kFrameBudget);  // the trains announce themselves
    if (auto* manager = match::TrainManager::Instance())
        manager->gameState = match::TrainManager::GameState::Run;
}

void BM_MatchFrameScripted(benchmark::State& state) {
    engine::testing::TempFolder assets;
    engine::LogCapture quiet;  // the match's information lines stay out of the report
    if (!PrepareAssets(assets.Path())) {
        state.SkipWithError("no shipped assets found");
        return;
    }
    levelbench::UseLevelAssets(assets.Path());
    match::testing::RegisterScriptedTrain();
    StartMatch();
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        if (frames > 0 && frames % kFramesPerMatch == 0) {
            state.PauseTiming();
            StartMatch();
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        engine::Engine::Get().Step(kFrameBudget);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    state.counters["budget_share"] = frames ? seconds / frames / kFrameBudget : 0;
    levelbench::ForgetLevelAssets();
}
BENCHMARK(BM_MatchFrameScripted)->Unit(benchmark::kMillisecond);

}  // namespace
