#include "binding/BindingComponents.h"

#include "binding/DataContext.h"
#include "binding/DataContextRegister.h"
#include "binding/animation/AnimatorBinder.h"
#include "binding/converters/SpriteNameConverter.h"
#include "binding/views/CollectionBinder.h"
#include "binding/views/ListDynamicBinder.h"
#include "binding/views/ViewPool.h"
#include "binding/views/ViewPoolManager.h"
#include "core/CoreDataAssets.h"
#include "engine/scene/ComponentRegistry.h"

namespace binding {

void RegisterBindingComponents() {
    static const bool registered = [] {
        core::RegisterCoreDataAssets();
        engine::ComponentRegistry::Register<DataContext>("DataContext");
        engine::ComponentRegistry::Register<DataContextRegister>("DataContextRegister");
        engine::ComponentRegistry::Register<SpriteNameConverter>("SpriteNameConverter");
        engine::ComponentRegistry::Register<AnimatorBinder>("AnimatorBinder");
        engine::ComponentRegistry::Register<CollectionBinder>("CollectionBinder");
        engine::ComponentRegistry::Register<ListDynamicBinder>("ListDynamicBinder");
        engine::ComponentRegistry::Register<ViewPool>("ViewPool");
        engine::ComponentRegistry::Register<ViewPoolManager>("ViewPoolManager");
        return true;
    }();
    (void)registered;
}

}  // namespace binding
