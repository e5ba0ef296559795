// Cost of one frame of a match on level_01, with every engine system running (physics,
// animators, tweens, routines): six scripted trains of a head and 10 carriages, and the
// shipped match of the player against five computer trains. Reported as shares of the
// 33.3 ms frame budget of the game's 30 frames per second.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "MatchBenchSupport.h"
#include "ScriptedTrain.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Log.h"
#include "engine/system/LogCapture.h"
#include "engine/system/Paths.h"
#include "engine/system/Random.h"
#include "engine/system/TempFolder.h"
#include "match/TrainManager.h"

namespace {

namespace fs = std::filesystem;
using matchbench::kFrameBudget;
using matchbench::RepositoryRoot;
constexpr int kFramesPerMatch = 300;  // then a new match, so six trains keep fighting

// A temporary assets folder with the shipped content, the test trains and a level scene of
// six long scripted trains.
bool PrepareAssets(const fs::path& assets) {
    const fs::path root = matchbench::RepositoryRoot();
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
    matchbench::LoadFreshLevel();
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
    matchbench::UseLevelAssets(assets.Path());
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
    matchbench::ForgetLevelAssets();
}
BENCHMARK(BM_MatchFrameScripted)->Unit(benchmark::kMillisecond);

// ---- The shipped match: the player's train against five computer trains ----

constexpr int kSixTrainsFrames = 20 * 30;  // the first 20 s at 30 frames per second

// An assets folder for trains of `carriages` carriages: the shipped folder itself for the
// shipped three, else a temporary one that links the shipped content and replaces the
// Level scene's trains by the benchmark's long ones.
bool PrepareSixTrainAssets(const fs::path& temp, int carriages, fs::path& assets) {
    const fs::path root = RepositoryRoot();
    if (root.empty())
        return false;
    if (carriages == 3) {
        assets = root / "assets";
        return true;
    }
    assets = temp;
    for (const auto& entry : fs::directory_iterator(root / "assets"))
        if (entry.path().filename() != "Prefabs" && entry.path().filename() != "Scenes")
            fs::create_directory_symlink(entry.path(), temp / entry.path().filename());
    fs::create_directories(temp / "Prefabs");
    for (const auto& entry : fs::directory_iterator(root / "assets" / "Prefabs"))
        if (entry.path().filename() != "role" && entry.path().filename() != "enemy")
            fs::create_directory_symlink(entry.path(), temp / "Prefabs" / entry.path().filename());
    const fs::path fixtures = root / "tests/match/fixtures/Prefabs";
    fs::create_directory_symlink(fixtures / "role", temp / "Prefabs/role");
    fs::create_directory_symlink(fixtures / "enemy", temp / "Prefabs/enemy");
    nlohmann::json scene;
    std::ifstream(root / "assets/Scenes/Level.json") >> scene;
    bool found = false;
    for (auto& object : scene["objects"])
        if (object.contains("components"))
            for (auto& component : object["components"])
                if (component.value("type", "") == "TrainManager") {
                    auto& fields = component["fields"];
                    fields["playerPrefab"] = "player_long";
                    for (auto& enemy : fields["enemyPrefabs"])
                        enemy["template"] = "Prefabs/enemy/enemy_long";
                    found = true;
                }
    fs::create_directories(temp / "Scenes");
    std::ofstream(temp / "Scenes/Level.json") << scene.dump(1);
    return found;
}

// Plays `frames` frames of the seeded shipped match (already loaded and running), the
// player's stick turning slowly round so that its train keeps moving; the mean and worst
// frame in seconds go to `total` and `worst`.
void PlayFrames(int frames, double& total, double& worst) {
    auto& input = engine::Input::UseScriptedInput();
    for (int frame = 0; frame < frames; ++frame) {
        const float angle = static_cast<float>(frame) * 0.02f;
        input.Frame(0).TouchMove(0, {375 + 60 * std::cos(angle), 480 + 60 * std::sin(angle)});
        const auto start = std::chrono::steady_clock::now();
        engine::Engine::Get().Step(kFrameBudget);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += seconds;
        worst = std::max(worst, seconds);
    }
}

// Loads and starts the seeded shipped match, the stick held down; nullptr when six trains
// did not come.
match::TrainManager* StartShippedMatch() {
    match::TrainManager* manager = matchbench::LoadShippedLevel(11);
    if (manager) {
        matchbench::RunMatch(*manager);
        engine::Input::UseScriptedInput().Frame(0).TouchDown(0, {375, 480});
    }
    return manager;
}

void ForgetShippedMatch() {
    engine::Engine::Reset();
    engine::Assets::Clear();
    engine::Paths::ResetForTests();
    match::TrainManager::ResetHooksForTests();
}

// The three-carriage mean of this run, the baseline of the ten-carriage one.
double threeCarriageMean = 0;

// Mean and worst frame of the first 20 s of a seeded match of the shipped trains (3
// carriages) or of long ones (10), as shares of the frame budget (the goal: a mean of at most
// 0.01, ten carriages at most 1.5 times three). The second argument 0 turns the physics'
// broad phase off, to show what it saves.
void BM_MatchFrameSixTrains(benchmark::State& state) {
    const int carriages = static_cast<int>(state.range(0));
    const bool broadPhase = state.range(1) != 0;
    engine::testing::TempFolder temp;
    engine::LogCapture quiet;
    fs::path assets;
    if (!PrepareSixTrainAssets(temp.Path(), carriages, assets)) {
        state.SkipWithError("no shipped assets found");
        return;
    }
    engine::Paths::SetAssetsPath(assets);
    engine::Assets::Clear();
    matchbench::RegisterMatchSceneComponents();
    double total = 0, worst = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        match::TrainManager* manager = StartShippedMatch();
        engine::PhysicsWorld::Get().SetBroadPhase(broadPhase);
        state.ResumeTiming();
        if (!manager) {
            state.SkipWithError("the Level scene did not start six trains");
            break;
        }
        PlayFrames(kSixTrainsFrames, total, worst);
        frames += kSixTrainsFrames;
    }
    const double mean = frames ? total / frames / kFrameBudget : 0;
    state.counters["mean_budget_share"] = mean;
    state.counters["worst_budget_share"] = worst / kFrameBudget;
    if (carriages == 3 && broadPhase)
        threeCarriageMean = mean;
    else if (carriages == 10 && broadPhase && threeCarriageMean > 0)
        state.counters["vs_three_carriages"] = mean / threeCarriageMean;
    ForgetShippedMatch();
}
BENCHMARK(BM_MatchFrameSixTrains)
    ->ArgNames({"carriages", "grid"})
    ->Args({3, 1})
    ->Args({10, 1})
    ->Args({10, 0})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// A whole two-minute match of the shipped trains, headless, as fast as it runs: how many
// times faster than real time (the goal: at least 100).
void BM_MatchTwoMinutesHeadless(benchmark::State& state) {
    const fs::path root = RepositoryRoot();
    if (root.empty()) {
        state.SkipWithError("no shipped assets found");
        return;
    }
    engine::LogCapture quiet;
    engine::Paths::SetAssetsPath(root / "assets");
    engine::Assets::Clear();
    matchbench::RegisterMatchSceneComponents();
    constexpr int kTwoMinutes = 120 * 30;
    double total = 0, worst = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        match::TrainManager* manager = StartShippedMatch();
        state.ResumeTiming();
        if (!manager) {
            state.SkipWithError("the Level scene did not start six trains");
            break;
        }
        PlayFrames(kTwoMinutes, total, worst);
        frames += kTwoMinutes;
    }
    state.counters["times_real_time"] = total > 0 ? frames * kFrameBudget / total : 0;
    state.counters["mean_budget_share"] = frames ? total / frames / kFrameBudget : 0;
    ForgetShippedMatch();
}
BENCHMARK(BM_MatchTwoMinutesHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
