#include "binding/BindingComponents.h"

#include "binding/DataContext.h"
#include "binding/DataContextRegister.h"
#include "binding/animation/AnimatorBinder.h"
#include "binding/converters/SpriteNameConverter.h"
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
        return true;
    }();
    (void)registered;
}

}  // namespace binding
