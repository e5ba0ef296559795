// Cost of the match HUD's bindings: one Run frame of the shipped Level scene (level 1, the
// shipped trains, the HUD counting the time and the live ranking) with the HUD's labels,
// lists and buttons bound to its view model, against the same scene with the HUD canvas
// left without its source, so no binder is ever bound. Reported as seconds per frame and,
// for the bound scene, as the ratio to the unbound one measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "LevelBenchSupport.h"
#include "engine/runtime/Engine.h"
#include "engine/system/LogCapture.h"
#include "engine/system/TempFolder.h"
#include "match/TrainManager.h"

namespace {

namespace fs = std::filesystem;
using GameState = match::TrainManager::GameState;
constexpr double kFrame = 1.0 / 30;
constexpr int kFramesPerMatch = 240;  // then a new match, so the HUD stays in Run

// The shipped assets linked into `folder`, with the shipped Level scene, its HUD canvas
// bound to the view model or not.
bool PrepareAssets(const fs::path& folder, bool bound) {
    const fs::path root = levelbench::RepositoryRoot();
    if (root.empty())
        return false;
    const fs::path shipped = root / "assets";
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "Scenes")
            fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
    nlohmann::ordered_json scene =
        nlohmann::ordered_json::parse(std::ifstream(shipped / "Scenes/Level.json"));
    if (!bound) {
        for (auto& object : scene["objects"]) {
            if (object.value("name", "") != "HudCanvas")
                continue;
            auto& components = object["components"];
            for (auto it = components.begin(); it != components.end(); ++it)
                if ((*it)["type"] == "DataContextRegister") {
                    components.erase(it);
                    break;
                }
        }
    }
    fs::create_directories(folder / "Scenes");
    std::ofstream(folder / "Scenes/Level.json") << scene.dump();
    return true;
}

// A fresh level 1, played through the countdown into Run.
void StartMatch() {
    levelbench::LoadFreshLevel();
    for (int frame = 0; frame < 200; ++frame) {
        engine::Engine::Get().Step(kFrame);
        if (auto* manager = match::TrainManager::Instance();
            manager && manager->gameState == GameState::Run)
            return;
    }
}

bool InRun() {
    auto* manager = match::TrainManager::Instance();
    return manager && manager->gameState == GameState::Run;
}

double& UnboundSecondsPerFrame() {
    static double seconds = 0;
    return seconds;
}

void BM_HudFrame(benchmark::State& state) {
    const bool bound = state.range(0) != 0;
    engine::testing::TempFolder assets;
    engine::LogCapture quiet;  // the match's information lines stay out of the report
    if (!PrepareAssets(assets.Path(), bound)) {
        state.SkipWithError("no shipped assets found");
        return;
    }
    levelbench::UseLevelAssets(assets.Path());
    StartMatch();
    if (!InRun()) {
        state.SkipWithError("the match did not reach Run");
        return;
    }
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        if (frames > 0 && (frames % kFramesPerMatch == 0 || !InRun())) {
            state.PauseTiming();
            StartMatch();
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        engine::Engine::Get().Step(kFrame);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    const double perFrame = frames ? seconds / frames : 0;
    state.counters["seconds_per_frame"] = perFrame;
    if (!bound)
        UnboundSecondsPerFrame() = perFrame;
    else if (UnboundSecondsPerFrame() > 0)
        state.counters["vs_unbound"] = perFrame / UnboundSecondsPerFrame();
    levelbench::ForgetLevelAssets();
    match::TrainManager::ResetHooksForTests();
}
// Unbound first: the bound case reports its ratio to it.
BENCHMARK(BM_HudFrame)->ArgName("bound")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
