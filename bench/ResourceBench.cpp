// The resource library's pools against making and destroying copies each time: a template
// of 20 objects spawned and given back (parked inactive) through the pools, and the same
// template instantiated and destroyed at once (the baseline). Also the path hash over
// 10,000 resource paths.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/Instantiate.h"
#include "engine/system/Paths.h"
#include "resources/ResourceHash.h"
#include "resources/ResourceManager.h"

namespace {

using namespace engine;

// An assets folder holding "Prefabs/Train": a root with 19 children.
class TrainTemplate {
public:
    TrainTemplate() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("trainarena-resource-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "Prefabs");
        std::string children;
        for (int i = 0; i < 19; ++i)
            children += std::string(i ? "," : "") + R"({"name": "Carriage)" + std::to_string(i) +
                        R"(", "transform": {"position": [0, 0, )" + std::to_string(-i) + "]}}";
        std::ofstream(folder_ / "Prefabs" / "Train.json")
            << R"({"name": "Train", "children": [)" << children << "]}";
        Paths::SetAssetsPath(folder_);
        Assets::Clear();
        resources::ResourceManager::ResetForTests();
        Engine::Reset();
        Engine::Get().Step(1.0 / 30);  // play mode
    }
    ~TrainTemplate() {
        resources::ResourceManager::ResetForTests();
        Engine::Reset();
        Assets::Clear();
        Paths::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::filesystem::path folder_;
};

void BM_PooledSpawnAndDespawn(benchmark::State& state) {
    TrainTemplate train;
    const uint64_t hash = resources::ResourceManager::PathToHash("Prefabs/Train");
    resources::ResourceManager::Despawn(resources::ResourceManager::Spawn(hash),
                                        resources::DespawnType::Inactive);
    for (auto _ : state) {
        GameObject* copy = resources::ResourceManager::Spawn(hash);
        benchmark::DoNotOptimize(copy);
        resources::ResourceManager::Despawn(copy, resources::DespawnType::Inactive);
    }
}
BENCHMARK(BM_PooledSpawnAndDespawn);

void BM_InstantiateAndDestroyImmediate(benchmark::State& state) {
    TrainTemplate train;
    GameObject* templ = Assets::LoadTemplate("Prefabs/Train");
    for (auto _ : state) {
        GameObject& copy = Instantiate(*templ);
        benchmark::DoNotOptimize(&copy);
        Lifecycle::DestroyImmediate(copy);
    }
}
BENCHMARK(BM_InstantiateAndDestroyImmediate);

void BM_HashTenThousandPaths(benchmark::State& state) {
    std::vector<std::string> paths;
    for (int i = 0; i < 10000; ++i)
        paths.push_back("Prefabs/Role/Knight_" + std::to_string(i) + "/Weapon\\Sword");
    for (auto _ : state) {
        uint64_t sum = 0;
        for (const auto& p : paths)
            sum += resources::ResourceHash::FNVHashForPath(p);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_HashTenThousandPaths);

}  // namespace
