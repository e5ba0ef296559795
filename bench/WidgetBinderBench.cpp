// Cost of one source change reaching a real Text through a TextBinder ("Gold: {0}"),
// against the baseline of formatting the same text and setting it on the Text directly.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "binding/BindableObject.h"
#include "binding/BindingComponents.h"
#include "binding/DataContext.h"
#include "binding/widgets/TextBinder.h"
#include "core/Format.h"
#include "core/reflection/Reflection.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

class Wallet : public binding::BindableObject {
public:
    DECLARE_PROPERTIES(Wallet, binding::BindableObject) { CORE_PROPERTY(Gold); }
    BINDABLE_PROPERTY(int32_t, Gold);
};

engine::Text& MakeLabel(engine::GameObject& screen) {
    auto& label = engine::GameObject::CreateUI("Gold");
    label.GetTransform().SetParent(&screen.GetTransform(), false);
    return label.AddComponent<engine::Text>();
}

void BM_TextSetDirectly(benchmark::State& state) {
    engine::Engine::Reset();
    auto& screen = engine::GameObject::CreateUI("Screen");
    screen.AddComponent<engine::Canvas>();
    engine::Text& text = MakeLabel(screen);
    int32_t gold = 0;
    for (auto _ : state)
        text.SetText(core::Format("Gold: {0}", std::to_string(++gold)));
    benchmark::DoNotOptimize(text.GetText());
    engine::Engine::Reset();
}
BENCHMARK(BM_TextSetDirectly);

void BM_TextThroughTextBinder(benchmark::State& state) {
    engine::Engine::Reset();
    binding::RegisterBindingComponents();
    auto& screen = engine::GameObject::CreateUI("Screen");
    screen.AddComponent<engine::Canvas>();
    auto& context = screen.AddComponent<binding::DataContext>();
    engine::Text& text = MakeLabel(screen);
    auto& binder = text.GetGameObject().AddComponent<binding::TextBinder>();
    binder.path = "Gold";
    binder.formatString = "Gold: {0}";
    auto wallet = std::make_shared<Wallet>();
    context.SetSource(core::ObjectHandle(wallet));
    engine::Engine::Get().Step(1.0 / 30.0);  // the binder's first frame binds it

    int32_t gold = 0;
    for (auto _ : state)
        wallet->SetGold(++gold);
    if (text.GetText() != "Gold: " + std::to_string(gold))
        state.SkipWithError("the change did not reach the Text");
    context.SetSource(core::ObjectHandle());
    engine::Engine::Reset();
}
BENCHMARK(BM_TextThroughTextBinder);

}  // namespace
