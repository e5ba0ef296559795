// Cost of one running-match frame with the match HUD counting down its timer, with three
// labels bound to it (the timer, the kill reward, the coins) against the same frame with
// nothing bound (the baseline, argument 0).
#include <benchmark/benchmark.h>

#include "MatchBenchScene.h"
#include "binding/DataContext.h"
#include "binding/widgets/TextBinder.h"
#include "engine/object/GameObject.h"
#include "engine/system/LogCapture.h"
#include "engine/system/TempFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "match/hud/MainMenuViewModelLevel.h"

namespace {

using matchbench::kFrameBudget;

engine::Text* BindLabels(match::MainMenuViewModelLevel& hud) {
    auto& screen = engine::GameObject::CreateUI("Hud");
    screen.AddComponent<engine::Canvas>();
    screen.AddComponent<binding::DataContext>().SetSource(core::ObjectHandle(&hud));
    engine::Text* timer = nullptr;
    for (const char* path : {"ResidueTime", "KillRewardGold", "FetchRewardGold"}) {
        auto& label = engine::GameObject::CreateUI(path);
        label.GetTransform().SetParent(&screen.GetTransform(), false);
        auto& text = label.AddComponent<engine::Text>();
        label.AddComponent<binding::TextBinder>().path = path;
        if (!timer)
            timer = &text;
    }
    return timer;
}

// The level scene with the HUD in Run; with `bound`, the labels. Returns the timer label.
engine::Text* StartMatch(bool bound) {
    matchbench::LoadMatch();
    auto& hud = engine::GameObject::Create("HUD").AddComponent<match::MainMenuViewModelLevel>();
    engine::Text* timer = bound ? BindLabels(hud) : nullptr;
    engine::Engine::Get().Step(kFrameBudget);  // the HUD's and the binders' first frame
    hud.startCommand->Execute();
    return timer;
}

void BM_HudFrame(benchmark::State& state) {
    const bool bound = state.range(0) != 0;
    engine::testing::TempFolder assets;
    engine::LogCapture quiet;
    if (!matchbench::SetUpBench(state, assets.Path()))
        return;
    engine::Text* timer = StartMatch(bound);
    matchbench::TimeFrames(state, [&] { timer = StartMatch(bound); });
    if (bound && (!timer || timer->GetText().empty()))
        state.SkipWithError("the timer label was not bound");
    matchbench::TearDownBench();
}
BENCHMARK(BM_HudFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
