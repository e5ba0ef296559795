// A large sectioned canvas scrolled strip by strip through its CanvasPrinter, against
// instantiating every node of it at once; and EmojiEffect's placeholder scan of a rebuilt
// text, against the text's own layout of the same text. Compare each pair in one run.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/canvas/CanvasPrinter.h"
#include "ui/emoji/EmojiEffect.h"

namespace {

constexpr int kNodes = 5000;
constexpr int kStrips = 100;
constexpr float kStripWidth = 200;

struct MapScene {
    ui::CanvasData data;
    engine::GameObject* prefab = nullptr;
    engine::RectTransform* content = nullptr;
    ui::CanvasPrinter* printer = nullptr;

    MapScene() {
        engine::Engine::Reset();
        prefab = &engine::GameObject::CreateUI("Tree");
        prefab->SetActive(false);
        data.width = kStrips * kStripWidth;
        data.height = 400;
        data.sectionWidth = kStripWidth;
        const int perStrip = kNodes / kStrips;
        for (int i = 0; i < kNodes; ++i) {
            ui::CanvasData::Node node;
            node.index = i;
            node.prefab = prefab;
            node.anchoredPosition = engine::Vector2((i / perStrip + 0.5f) * kStripWidth, -200);
            node.sizeDelta = engine::Vector2(20, 20);
            data.nodeList.push_back(node);
        }
        for (int k = 0; k < kStrips; ++k) {
            ui::CanvasData::Section section;
            section.index = k;
            for (int i = 0; i < perStrip; ++i)
                section.nodeIndexList.push_back(k * perStrip + i);
            data.sectionList.push_back(section);
        }
        data.OnEnable();
        auto& canvas = engine::GameObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& view = engine::GameObject::CreateUI("Map");
        view.GetTransform().SetParent(&canvas.GetTransform(), false);
        view.GetRectTransform()->SetSizeDelta(engine::Vector2(300, 400));
        auto& contentObject = engine::GameObject::CreateUI("Content");
        contentObject.GetTransform().SetParent(&view.GetTransform(), false);
        content = contentObject.GetRectTransform();
        content->SetAnchorMin(engine::Vector2(0, 1));
        content->SetAnchorMax(engine::Vector2(0, 1));
        content->SetPivot(engine::Vector2(0, 1));
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        scroll.SetContent(content);
        scroll.SetMovement(engine::ScrollMovementType::Unrestricted);
        printer = &view.AddComponent<ui::CanvasPrinter>();
        printer->data = &data;
    }
    ~MapScene() { engine::Engine::Reset(); }

    static void Step() { engine::Engine::Get().Step(1.0 / 30.0); }
};

// One iteration: the whole canvas passes the viewport, one strip per refresh (the frame's own
// drawing is left out of both sides).
void BM_CanvasPrinterScrollStripByStrip(benchmark::State& state) {
    MapScene scene;
    MapScene::Step();
    MapScene::Step();
    for (auto _ : state) {
        for (int k = 0; k < kStrips; ++k) {
            scene.content->SetAnchoredPosition(engine::Vector2(-k * kStripWidth, 0));
            scene.printer->RefreshView();
        }
    }
    if (scene.printer->Widgets().size() != static_cast<size_t>(kNodes / kStrips))
        state.SkipWithError("the printer did not keep one strip alive");
}
BENCHMARK(BM_CanvasPrinterScrollStripByStrip)->Unit(benchmark::kMillisecond);

// One iteration: every node made as an object and placed (removed again untimed).
void BM_CanvasInstantiateEveryNode(benchmark::State& state) {
    MapScene scene;
    engine::Lifecycle::DestroyImmediate(*scene.printer);
    for (auto _ : state) {
        for (const ui::CanvasData::Node& node : scene.data.nodeList) {
            engine::GameObject& view = engine::Instantiate(*node.prefab, scene.content, false);
            view.SetActive(true);
            view.GetRectTransform()->SetAnchoredPosition(node.anchoredPosition);
            view.GetRectTransform()->SetSizeDelta(node.sizeDelta);
        }
        state.PauseTiming();
        while (scene.content->ChildCount() > 0)
            engine::Lifecycle::DestroyImmediate(scene.content->GetChild(0)->GetGameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CanvasInstantiateEveryNode)->Unit(benchmark::kMillisecond);

// A long chat line: Latin and Chinese words with a placeholder every few words.
std::string EmojiText() {
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += i % 2 ? "金币 reward " : "you got ";
        if (i % 4 == 0)
            text += "<color=\"#00000000\"><quad name=Coin size=20 offsetx=1.5 /></color>";
    }
    return text;
}

engine::Text& MakeEmojiLabel(bool withEffect) {
    engine::Engine::Reset();
    auto& canvas = engine::GameObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& label = engine::GameObject::CreateUI("Chat");
    label.GetTransform().SetParent(&canvas.GetTransform(), false);
    label.GetRectTransform()->SetSizeDelta(engine::Vector2(600, 2000));
    auto& text = label.AddComponent<engine::Text>();
    text.SetText(EmojiText());
    if (withEffect)
        label.AddComponent<ui::EmojiEffect>().Init();
    return text;
}

// Baseline: the text's own layout when its geometry is rebuilt.
void BM_EmojiTextLayout(benchmark::State& state) {
    engine::Text& text = MakeEmojiLabel(false);
    for (auto _ : state) {
        text.SetVerticesDirty();
        benchmark::DoNotOptimize(text.Mesh().data());
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_EmojiTextLayout);

// The placeholder scan the effect runs on the same rebuild (geometry copy included).
void BM_EmojiEffectScan(benchmark::State& state) {
    engine::Text& text = MakeEmojiLabel(true);
    auto* effect = text.GetGameObject().GetComponent<ui::EmojiEffect>();
    engine::VertexHelper vertices;
    vertices.Vertices() = text.Mesh();
    for (auto _ : state) {
        effect->ModifyMesh(vertices);
        benchmark::DoNotOptimize(effect->Tags().data());
    }
    if (effect->Tags().size() != 10)
        state.SkipWithError("the scan did not find the ten placeholders");
    engine::Engine::Reset();
}
BENCHMARK(BM_EmojiEffectScan);

}  // namespace
