#pragma once

// The level scene the match benchmarks play: six long scripted trains on level_01, in a
// temporary assets folder that links the shipped content and the test trains.
#include <chrono>
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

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
#include "engine/system/Paths.h"
#include "engine/system/Random.h"
#include "match/MatchComponents.h"
#include "match/TrainManager.h"
#include "platform/PlatformComponents.h"

namespace matchbench {

namespace fs = std::filesystem;
inline constexpr double kFrameBudget = 1.0 / 30;

inline fs::path RepositoryRoot() {
    std::error_code ec;
    for (fs::path dir = engine::Paths::ExecutableDir();; dir = dir.parent_path()) {
        if (fs::is_directory(dir / "assets" / "Prefabs" / "level", ec) &&
            fs::is_directory(dir / "tests" / "match" / "fixtures", ec))
            return dir;
        if (dir == dir.parent_path())
            return {};
    }
}

// A temporary assets folder with the shipped content, the test trains and a level scene of
// six long scripted trains.
inline bool PrepareAssets(const fs::path& assets) {
    const fs::path root = RepositoryRoot();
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

inline void RegisterComponents() {
    core::RegisterCoreComponents();
    binding::RegisterBindingComponents();
    platform::RegisterPlatformComponents();
    match::RegisterMatchComponents();
    match::testing::RegisterScriptedTrain();
}

// The assets and components of a match benchmark; false (the benchmark skipped) without the
// shipped assets.
inline bool SetUpBench(benchmark::State& state, const fs::path& assets) {
    if (!PrepareAssets(assets)) {
        state.SkipWithError("no shipped assets found");
        return false;
    }
    engine::Paths::SetAssetsPath(assets);
    engine::Assets::Clear();
    RegisterComponents();
    return true;
}

inline void TearDownBench() {
    engine::Engine::Reset();
    engine::Assets::Clear();
    engine::Paths::ResetForTests();
}

// Times one frame per iteration, starting a new match every 300 frames (outside the timing) so
// the trains keep fighting; reports the mean frame as a share of the 30 fps budget.
template <class Restart>
void TimeFrames(benchmark::State& state, Restart restart) {
    constexpr long kFramesPerMatch = 300;
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        if (frames > 0 && frames % kFramesPerMatch == 0) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        engine::Engine::Get().Step(kFrameBudget);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    state.counters["budget_share"] = frames ? seconds / frames / kFrameBudget : 0;
}

// A fresh engine with the level scene loaded and its first frame run (the trains announce
// themselves).
inline void LoadMatch() {
    engine::Engine::Reset();
    engine::SetUpEngine();
    data::GameDataSet::ResetForTests();
    data::DataManager::ResetForTests();
    binding::BindingManager::ResetForTests();
    match::TrainManager::SetNextLevelHook([] { return std::optional<int32_t>(1); });
    engine::Random::InitState(7);
    engine::SceneManager::Get().LoadScene("Level");
    engine::Engine::Get().Step(kFrameBudget);
}

}  // namespace matchbench
