/*
 * Puts the input components into the engine's ComponentRegistry, one Register call per type. The
 * strings are the keys that a lookup by name has to match, so renaming a class leaves such lookups
 * working, while changing its string breaks them.
 */
#include "match/input/InputComponents.h"

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/input/ALevelHandle.h"
#include "match/input/DragProcessor.h"
#include "match/input/GameInput.h"
#include "match/input/InputManager.h"
#include "match/input/TouchInput.h"
#include "match/input/TouchInputDebug.h"

namespace match {

void RegisterInputComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<TouchInput>("TouchInput");
    ComponentRegistry::Register<GameInput>("GameInput");
    ComponentRegistry::Register<TouchInputDebug>("TouchInputDebug");
    ComponentRegistry::Register<DragProcessor>("DragProcessor");
    ComponentRegistry::Register<InputManager>("InputManager");
    // Abstract: found by this name, made only as a derived handler.
    ComponentRegistry::Register<ALevelHandle>("ALevelHandle");
}

}  // namespace match
