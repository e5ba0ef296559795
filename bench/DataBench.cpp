// Cost of loading the configuration tables: GameDataSet::Init on the tables shipped under
// the assets folder, from a cold loader each time (parsing and indexing all nineteen).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "data/config/DataManager.h"
#include "data/config/GameDataSet.h"
#include "data/config/TableError.h"
#include "engine/system/LogCapture.h"
#include "engine/system/Paths.h"

namespace {

// A cold loader and an empty table set.
void ForgetTables() {
    data::GameDataSet::ResetForTests();
    data::DataManager::ResetForTests();
}

// Why the shipped tables cannot be loaded, or "" when they can.
std::string ShippedTablesProblem() {
    if (!std::filesystem::exists(engine::Paths::AssetsPath() / "Data" / "Common"))
        return "no tables under " + (engine::Paths::AssetsPath() / "Data/Common").string();
    try {
        ForgetTables();
        data::GameDataSet::Instance().Init();
    } catch (const std::exception& e) {
        return std::string("the shipped tables do not load: ") + e.what();
    }
    return "";
}

void BM_GameDataSetInit(benchmark::State& state) {
    engine::LogCapture quiet;  // a missing table logs; the benchmark says why it stopped
    if (const std::string problem = ShippedTablesProblem(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    for (auto _ : state) {
        ForgetTables();
        data::GameDataSet& set = data::GameDataSet::Instance();
        set.Init();
        benchmark::DoNotOptimize(set.levelDataDictionary.Count());
    }
    ForgetTables();
}
BENCHMARK(BM_GameDataSetInit)->Unit(benchmark::kMicrosecond);

// Warm lookups by level id and by play order, as the match and the server make them.
void BM_GameDataSetLookups(benchmark::State& state) {
    engine::LogCapture quiet;
    if (const std::string problem = ShippedTablesProblem(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    const data::GameDataSet& set = data::GameDataSet::Instance();
    const int32_t levelID =
        set.levelDataDictionary.Count() > 0 ? set.levelDataDictionary.begin()->first : 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(set.GetLevelData(levelID));
        benchmark::DoNotOptimize(set.GetLevelDataWithIndex(1));
    }
    ForgetTables();
}
BENCHMARK(BM_GameDataSetLookups);

}  // namespace
