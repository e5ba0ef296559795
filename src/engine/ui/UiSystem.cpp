#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

UiSystem::UiSystem() : events_(std::make_unique<EventSystem>()) {}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Find() {
    return Engine::Get().FindLocal<UiSystem>();
}

UiSystem& UiSystem::Get() {
    Engine& engine = Engine::Get();
    if (UiSystem* existing = engine.FindLocal<UiSystem>())
        return *existing;
    UiSystem& system = engine.Local<UiSystem>();
    // Touch the input first, so its own frame step runs before the UI reads it.
    (void)Input::PointerEvents();
    system.inputHook_ = engine.BeforeUpdate().Subscribe([&system] { system.FeedInput(); });
    system.frameHook_ = engine.AfterLateUpdate().Subscribe([&system] { system.UpdateCanvases(); });
    return system;
}

void UiSystem::FeedInput() {
    for (const PointerEvent& e : Input::PointerEvents()) {
        const PointerPhase phase =
            e.phase == PointerPhase::Up && e.canceled ? PointerPhase::Cancel : e.phase;
        events_->ProcessPointer(e.pointerId, phase, e.position);
    }
}

void UiSystem::AddCanvas(Canvas& canvas) {
    for (auto& c : canvases_)
        if (c.Get() == &canvas)
            return;
    canvases_.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> UiSystem::Canvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    out.reserve(canvases_.size());
    for (auto& c : canvases_)
        out.push_back(c.Get());
    return out;
}

void UiSystem::UpdateRootRects() {
    for (Canvas* canvas : Canvases())
        if (canvas->IsActiveAndEnabled())
            canvas->UpdateRootRect();
}

void UiSystem::UpdateCanvases() {
    UpdateRootRects();
    if (layoutControllers_ > 0) {
        for (Canvas* canvas : Canvases()) {
            if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas())
                continue;
            if (RectTransform* rect = canvas->GetRectTransform())
                LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    }
    for (const CanvasUnit& unit : CanvasOrder::Collect(true)) {
        for (const Ref<Graphic>& graphic : unit.graphics)
            if (graphic && graphic->NeedsRebuild())
                graphic->Rebuild();
    }
}

}  // namespace engine
