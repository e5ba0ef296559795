// Cost of one engine frame with many live objects, and of copying a template tree.
//
// The Frame* cases share one world size and report `vs_plain`: their time per frame over the
// plain flat frame's, measured earlier in the same run. A deep hierarchy, a frame that spawns
// and destroys an object, or thousands of hook subscribers should stay within a small factor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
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

// Seconds per plain flat frame, by object count, for the ratios of the cases after it.
std::map<int64_t, double>& PlainFrameSeconds() {
    static std::map<int64_t, double> seconds;
    return seconds;
}

// Runs the benchmark's frames, each after `beforeFrame`, and gives the seconds per frame.
template <class F>
double RunFrames(benchmark::State& state, F&& beforeFrame) {
    using Clock = std::chrono::steady_clock;
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        beforeFrame();
        engine::Engine::Get().Step(1.0 / 30.0);
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    return state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0;
}

void ReportAgainstPlain(benchmark::State& state, double secondsPerFrame) {
    auto plain = PlainFrameSeconds().find(state.range(0));
    if (plain != PlainFrameSeconds().end() && plain->second > 0)
        state.counters["vs_plain"] = secondsPerFrame / plain->second;
    engine::Engine::Reset();
}

void FlatWorld(int64_t count) {
    engine::Engine::Reset();
    for (int64_t i = 0; i < count; ++i)
        engine::GameObject::Create("Flat").AddComponent<Spinner>();
}

void BM_FramePlainFlat(benchmark::State& state) {
    FlatWorld(state.range(0));
    PlainFrameSeconds()[state.range(0)] = RunFrames(state, [] {});
    engine::Engine::Reset();
}
BENCHMARK(BM_FramePlainFlat)->Arg(1600);

void BM_FrameDeepChain(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Transform* parent = nullptr;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto& link = engine::GameObject::Create("Link");
        link.AddComponent<Spinner>();
        if (parent)
            link.GetTransform().SetParent(parent);
        parent = &link.GetTransform();
    }
    ReportAgainstPlain(state, RunFrames(state, [] {}));
}
BENCHMARK(BM_FrameDeepChain)->Arg(1600);

void BM_FrameSpawnAndDestroyOne(benchmark::State& state) {
    FlatWorld(state.range(0));
    engine::Ref<engine::GameObject> previous;
    ReportAgainstPlain(state, RunFrames(state, [&] {
                           auto& spawned = engine::GameObject::Create("Spawned");
                           spawned.AddComponent<Spinner>();
                           if (previous)
                               engine::Lifecycle::Destroy(*previous);
                           previous = &spawned;
                       }));
}
BENCHMARK(BM_FrameSpawnAndDestroyOne)->Arg(1600);

// The same, the object spawned and destroyed from inside the frame (Update), the usual case.
class Spawner : public engine::Component {
public:
    void Update() override {
        auto& spawned = engine::GameObject::Create("Spawned");
        spawned.AddComponent<Spinner>();
        if (previous)
            engine::Lifecycle::Destroy(*previous);
        previous = &spawned;
    }
    engine::Ref<engine::GameObject> previous;
};

void BM_FrameSpawnAndDestroyOneInUpdate(benchmark::State& state) {
    FlatWorld(state.range(0));
    engine::GameObject::Create("Spawner").AddComponent<Spawner>();
    ReportAgainstPlain(state, RunFrames(state, [] {}));
}
BENCHMARK(BM_FrameSpawnAndDestroyOneInUpdate)->Arg(1600);

void BM_FrameManyHookSubscribers(benchmark::State& state) {
    FlatWorld(state.range(0));
    // As many animators and particle systems subscribe to a frame hook.
    long calls = 0;
    std::vector<engine::Subscription> subscriptions;
    for (int i = 0; i < 4000; ++i)
        subscriptions.push_back(
            engine::Engine::Get().AfterUpdate().Subscribe([&calls] { ++calls; }));
    const double seconds = RunFrames(state, [] {});
    benchmark::DoNotOptimize(calls);
    subscriptions.clear();
    ReportAgainstPlain(state, seconds);
}
BENCHMARK(BM_FrameManyHookSubscribers)->Arg(1600);

// Subscribing to a core event: the time per subscription should not grow with the list.
void BM_EventSubscribe(benchmark::State& state) {
    for (auto _ : state) {
        core::Event<int> event;
        for (int64_t i = 0; i < state.range(0); ++i)
            event.Add([](int) {});
        benchmark::DoNotOptimize(event.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventSubscribe)->Arg(100)->Arg(4000);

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
