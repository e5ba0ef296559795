#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {

struct Holder {
    std::unique_ptr<UiSystem> system;
    // Expires when the engine that the system's frame hook belongs to is destroyed: the hook's
    // callback holds the only strong reference.
    std::weak_ptr<int> engineAlive;
};

Holder& TheHolder() {
    static Holder holder;
    return holder;
}

}  // namespace

UiSystem::UiSystem() : events_(std::make_unique<EventSystem>()) {}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Find() {
    Holder& h = TheHolder();
    if (!h.system || h.engineAlive.expired())
        return nullptr;
    return h.system.get();
}

UiSystem& UiSystem::Get() {
    if (UiSystem* existing = Find())
        return *existing;
    Holder& h = TheHolder();
    h.system.reset(new UiSystem());
    auto sentinel = std::make_shared<int>(0);
    h.engineAlive = sentinel;
    UiSystem* system = h.system.get();
    h.system->frameHook_ = Engine::Get().AfterLateUpdate().Subscribe([sentinel, system] {
        if (UiSystem::Find() == system)
            system->UpdateCanvases();
    });
    return *system;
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
