// Cost of one bound property change reaching its target: a plain view model's int
// property bound one way, through a data context, to a target's int property.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "binding/BindableObject.h"
#include "binding/Binding.h"
#include "binding/DataContext.h"
#include "core/reflection/Reflection.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"

namespace {

class Score : public binding::BindableObject {
public:
    DECLARE_PROPERTIES(Score, binding::BindableObject) { CORE_PROPERTY(Points); }
    BINDABLE_PROPERTY(int32_t, Points);
};

class Counter : public binding::BindableObject {
public:
    DECLARE_PROPERTIES(Counter, binding::BindableObject) { CORE_PROPERTY(Shown); }
    BINDABLE_PROPERTY(int32_t, Shown);
};

void BM_BoundPropertyChange(benchmark::State& state) {
    engine::Engine::Reset();
    auto& context = engine::GameObject::Create("Panel").AddComponent<binding::DataContext>();
    auto source = std::make_shared<Score>();
    auto target = std::make_shared<Counter>();
    context.AddBinding(
        std::make_shared<binding::Binding>("Points", core::ObjectHandle(target), "Shown"));
    context.SetSource(core::ObjectHandle(source));

    int32_t points = 0;
    for (auto _ : state) {
        source->SetPoints(++points);
        benchmark::DoNotOptimize(target->Shown());
    }
    if (target->Shown() != points)
        state.SkipWithError("the change did not reach the target");
    context.SetSource(core::ObjectHandle());
    engine::Engine::Reset();
}
BENCHMARK(BM_BoundPropertyChange);

}  // namespace
