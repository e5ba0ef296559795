// Coverage-guided target of the scene and template reader, with every component type of
// the game registered: the input is one object of a scene file (or a whole template), read
// into the engine's template scene and destroyed again. Only SceneFormatError may come out
// of the reader, naming the file and the path of the bad value.

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "app/GameComponents.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSetup.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engine::SetUpEngine();
    app::RegisterGameComponents();
    engine::Engine::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json object = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (object.is_discarded())
        return 0;
    engine::SceneBuilder builder("Fuzz.json", engine::Engine::Get().Scenes().TemplateScene());
    try {
        builder.BuildObject(object, nullptr);
        builder.Finish();
    } catch (const engine::SceneFormatError&) {
    } catch (const std::exception& e) {
        fuzz::Unexpected("The scene reader", e);
    }
    builder.Discard();
    return 0;
}
