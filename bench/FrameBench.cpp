// Cost of one engine frame with many live objects, and of copying a template tree.
#include <benchmark/benchmark.h>

#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/Instantiate.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0;
};

void BM_FrameWithObjects(benchmark::State& state) {
    engine::Engine::Reset();
    for (int i = 0; i < state.range(0); ++i) {
        auto& parent = engine::GameObject::Create("Train");
        parent.AddComponent<Spinner>();
        for (int c = 0; c < 4; ++c) {
            auto& carriage = engine::GameObject::Create("Carriage");
            carriage.GetTransform().SetParent(&parent.GetTransform());
            carriage.AddComponent<Spinner>();
        }
    }
    for (auto _ : state)
        engine::Engine::Get().Step(1.0 / 30.0);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 5);
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameWithObjects)->Arg(10)->Arg(100)->Arg(1000);

void BM_InstantiateTree(benchmark::State& state) {
    engine::Engine::Reset();
    auto& root = engine::GameObject::Create("Root");
    for (int c = 0; c < 8; ++c)
        engine::GameObject::Create("Child").GetTransform().SetParent(&root.GetTransform());
    for (auto _ : state) {
        engine::GameObject& copy = engine::Instantiate(root);
        engine::Lifecycle::DestroyImmediate(copy);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_InstantiateTree);

}  // namespace
