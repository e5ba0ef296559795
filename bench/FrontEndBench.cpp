// The desktop front end's drawing: a busy menu frame and a match-like frame drawn with SDL's
// software renderer into an off-screen 750 x 1624 picture. Reports the share of the 33.3 ms
// frame budget and the allocations of the front end's own drawing once warmed up.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiDrawList.h"
#include "frontend/FontLibrary.h"
#include "frontend/FrameDrawer.h"
#include "frontend/GlyphRunCache.h"
#include "frontend/TextureCache.h"
#include "support/SourceTree.h"

#include "AllocationCounter.h"

namespace {

using namespace engine;

constexpr double kBudgetSeconds = 1.0 / 30;

// The engine set up with a software renderer over an off-screen picture.
struct OffscreenFrontEnd {
    OffscreenFrontEnd() {
        Engine::Reset();
        RegisterUiComponents();
        RegisterRenderComponents();
        Screen::SetResolution(Screen::DefaultWidth, Screen::DefaultHeight);
        TTF_Init();
        surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::DefaultWidth, Screen::DefaultHeight, 32,
                                                 SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        fonts = std::make_shared<frontend::FontLibrary>();
        std::string error;
        fonts->Load(testsupport::ShippedAssetsDir(), error);
        TextMeasure::Set(fonts);
        textures = std::make_unique<frontend::TextureCache>(renderer);
        runs = std::make_unique<frontend::GlyphRunCache>(renderer, *fonts);
        drawer =
            std::make_unique<frontend::FrameDrawer>(renderer, *textures, fonts.get(), runs.get());
    }
    ~OffscreenFrontEnd() {
        drawer.reset();
        runs.reset();
        textures.reset();
        TextMeasure::Set(nullptr);
        fonts.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
        Engine::Reset();
        Screen::ResetForTests();
    }

    GameObject& Canvas() {
        GameObject& go = GameObject::CreateUI("Canvas");
        go.AddComponent<engine::Canvas>();
        return go;
    }
    static GameObject& Rect(GameObject& parent, Vector2 at, Vector2 size) {
        GameObject& go = GameObject::CreateUI("Item");
        go.GetTransform().SetParent(&parent.GetTransform(), false);
        go.GetRectTransform()->SetSizeDelta(size);
        go.GetRectTransform()->SetAnchoredPosition(at);
        return go;
    }
    static void Label(GameObject& parent, Vector2 at, const char* text, int size) {
        auto& t = Rect(parent, at, {300, 60}).AddComponent<Text>();
        t.SetText(text);
        t.SetFontSize(size);
    }

    void Measure(benchmark::State& state) {
        const frontend::TargetMapping screen{0, 0, 1, static_cast<float>(Screen::DefaultHeight)};
        Engine::Get().Step(1.0 / 30);
        const FrameDraws frame = WithParticles(Graphics::LastFrame());
        const std::vector<UiDrawItem> ui = UiDrawList::Collect();
        for (int i = 0; i < 3; ++i)
            drawer->Draw(frame, ui, screen);  // warm the caches
        long made = 0;
        long frames = 0;
        for (auto _ : state) {
            const long before = AllocationCount();
            drawer->Draw(frame, ui, screen);
            made += AllocationCount() - before;
            ++frames;
        }
        // Seconds per frame over the budget: time / (budget x iterations).
        state.counters["budget_share"] =
            benchmark::Counter(kBudgetSeconds, benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
        state.counters["allocations_per_frame"] =
            static_cast<double>(made) / static_cast<double>(std::max(1L, frames));
    }

    // A match's effects: sparks around the arena in the camera's pass.
    static FrameDraws WithParticles(FrameDraws frame) {
        for (CameraDraws& pass : frame.passes) {
            if (!pass.camera)
                continue;
            DrawItem sparks;
            sparks.shape = RendererShape::Particles;
            for (int i = 0; i < 300; ++i)
                sparks.points.push_back(
                    {Vector3(static_cast<float>(i % 20) - 10, 0.5f, static_cast<float>(i / 20) - 7),
                     0.3f, Color(1, 0.8f, 0.2f, 1)});
            pass.items.push_back(sparks);
        }
        return frame;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::shared_ptr<frontend::FontLibrary> fonts;
    std::unique_ptr<frontend::TextureCache> textures;
    std::unique_ptr<frontend::GlyphRunCache> runs;
    std::unique_ptr<frontend::FrameDrawer> drawer;
};

// A menu: panels, a grid of forty icons and their captions, a title and buttons.
void BM_FrontEndMenuFrame(benchmark::State& state) {
    OffscreenFrontEnd fe;
    GameObject& canvas = fe.Canvas();
    fe.Rect(canvas, {0, 0}, {700, 1500}).AddComponent<Image>().SetColor(Color(0.2f, 0.3f, 0.5f, 1));
    for (int i = 0; i < 40; ++i) {
        const Vector2 at(-270.0f + (i % 5) * 135.0f, 500.0f - (i / 5) * 130.0f);
        fe.Rect(canvas, at, {110, 110}).AddComponent<Image>().SetColor(Color(1, 0.6f, 0.2f, 1));
        fe.Label(canvas, at - Vector2(0, 50), "金币 x120", 22);
    }
    fe.Label(canvas, {0, 720}, "火车竞技场 Train Arena", 48);
    for (int i = 0; i < 4; ++i)
        fe.Label(canvas, {-250.0f + i * 170.0f, -740}, "开始", 36);
    fe.Measure(state);
}
BENCHMARK(BM_FrontEndMenuFrame)->Unit(benchmark::kMillisecond);

// A match: the floor, walls, six trains of a head and ten carriages, sparks and a HUD.
void BM_FrontEndMatchFrame(benchmark::State& state) {
    OffscreenFrontEnd fe;
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.GetTransform().SetPosition(Vector3(0, 20, -14));
    cameraObject.GetTransform().SetEulerAngles(Vector3(55, 0, 0));
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    auto shape = [](const char* name, RendererShape kind, Vector3 at, Vector3 scale) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(at);
        go.GetTransform().SetLocalScale(scale);
        go.AddComponent<Renderer>().shape = kind;
    };
    shape("Floor", RendererShape::Plane, {0, 0, 0}, {2, 1, 2});
    for (int w = 0; w < 4; ++w)
        shape("Wall", RendererShape::Box,
              {w < 2 ? (w ? 10.0f : -10.0f) : 0, 0.5f, w < 2 ? 0 : (w == 2 ? 10.0f : -10.0f)},
              w < 2 ? Vector3(0.5f, 1, 20) : Vector3(20, 1, 0.5f));
    for (int t = 0; t < 6; ++t)
        for (int c = 0; c < 11; ++c)
            shape(c ? "Carriage" : "Head", c ? RendererShape::Box : RendererShape::Capsule,
                  {-7.5f + t * 3.0f, 0.5f, 6.0f - c * 1.1f}, {0.9f, 0.9f, 0.9f});
    GameObject& hud = fe.Canvas();
    for (int i = 0; i < 6; ++i)
        fe.Label(hud, {-250.0f + (i % 3) * 250.0f, 700.0f - (i / 3) * 60.0f}, "玩家 12", 28);
    fe.Rect(hud, {0, -600}, {240, 240}).AddComponent<Image>().SetColor(Color(1, 1, 1, 0.4f));
    fe.Measure(state);
}
BENCHMARK(BM_FrontEndMatchFrame)->Unit(benchmark::kMillisecond);

}  // namespace
