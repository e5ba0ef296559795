/*
 * Enters the fly components and their binders in the component registry, each under a fixed
 * string, and lists the methods that can be looked up by name.
 */
#include "ui/fly/FlyComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/binders/CollectionFlyBinder.h"
#include "ui/binders/UIFlyItemBinder.h"
#include "ui/fly/BezierCurvy.h"
#include "ui/fly/CollectionFlyItem.h"
#include "ui/fly/UIFlyItem.h"
#include "ui/fly/UIItemFlyManager.h"
#include "ui/fly/ViewFlyItem.h"

namespace ui {

void RegisterFlyComponents() {
    // The initializer of a local static runs on the first call only, so later calls register
    // nothing a second time.
    static const bool registered = [] {
        using engine::ComponentRegistry;
        ComponentRegistry::Register<UIItemFlyManager>("UIItemFlyManager")
            .Method("ClearFlyInstance", &UIItemFlyManager::ClearFlyInstance);
        ComponentRegistry::Register<UIFlyItem>("UIFlyItem");
        ComponentRegistry::Register<ViewFlyItem>("ViewFlyItem")
            .Method("StartFly", &ViewFlyItem::StartFly);
        ComponentRegistry::Register<CollectionFlyItem>("CollectionFlyItem");
        ComponentRegistry::Register<BezierCurvy>("BezierCurvy");
        // The strings are separate from the C++ names: "PlayAnimation" leads to PlayAnimationOn.
        // Renaming a method here is harmless, while changing a string breaks whatever looks it up.
        ComponentRegistry::Register<UIFlyItemBinder>("UIFlyItemBinder")
            .Method("SetTrigger", &UIFlyItemBinder::SetTrigger)
            .Method("DoFly", &UIFlyItemBinder::DoFly)
            .Method("PlayAnimation", &UIFlyItemBinder::PlayAnimationOn);
        ComponentRegistry::Register<CollectionFlyBinder>("CollectionFlyBinder");
        return true;
    }();
    (void)registered;
}

}  // namespace ui
