/*
 * Ties component names to C++ types in the engine's registry, which is how scene data can refer to
 * them. The initialiser of a local static does the work, so it runs on the first call and later
 * calls skip it.
 */
#include "core/CoreComponents.h"

#include "core/EventManager.h"
#include "core/NodeMetadata.h"
#include "core/ParticleSmoothStop.h"
#include "core/ParticleSystemPlayHelper.h"
#include "core/TimeService.h"
#include "engine/scene/ComponentRegistry.h"

namespace core {

void RegisterCoreComponents() {
    static const bool registered = [] {
        engine::ComponentRegistry::Register<EventManager>("EventManager");
        engine::ComponentRegistry::Register<TimeService>("TimeService");
        // The chained entries also expose these methods under the given strings, so renaming a
        // string breaks data that uses it.
        engine::ComponentRegistry::Register<ParticleSmoothStop>("ParticleSmoothStop")
            .Method("Play", &ParticleSmoothStop::Play)
            .Method("DelayPlay", &ParticleSmoothStop::DelayPlay)
            .Method("Stop", &ParticleSmoothStop::Stop);
        engine::ComponentRegistry::Register<ParticleSystemPlayHelper>("ParticleSystemPlayHelper");
        engine::ComponentRegistry::Register<Test::NodeMetadata>("Test.NodeMetadata");
        engine::ComponentRegistry::Register<Test::TestCompression>("TestCompression");
        return true;
    }();
    (void)registered;
}

}  // namespace core
