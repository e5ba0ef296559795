/*
 * Registers three train-steering component types by name. The function-local static runs the
 * registration on the first call alone, so later calls add no duplicates.
 */
#include "match/TrainControlComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "match/ai/AITrain.h"
#include "match/player/JoystickBinder.h"
#include "match/player/PlayerTrain.h"

namespace match {

void RegisterTrainControlComponents() {
    static const bool registered = [] {
        using engine::ComponentRegistry;
        ComponentRegistry::Register<PlayerTrain>("PlayerTrain");
        ComponentRegistry::Register<JoystickBinder>("JoystickBinder");
        ComponentRegistry::Register<AITrain>("AITrain");
        return true;
    }();
    (void)registered;
}

}  // namespace match
