#pragma once

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/system/Paths.h"
#include "ui/UiTestSupport.h"

namespace modeltest {

// The UI shell's types over a test assets folder holding two model templates, "Models/Cube"
// (a red box with a blue child sphere) and "Models/Ball" (a gold sphere placed off its
// origin), and a scene event
// bus whose model-change events are recorded in `shown_`.
class ModelFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Paths::SetAssetsPath(assets_.Path());
        WriteMaterial("Red", "[1, 0, 0, 1]");
        WriteMaterial("Blue", "[0, 0, 1, 1]");
        WriteMaterial("Gold", "[1, 0.8, 0, 1]");
        WriteModel("Models/Cube", "Box", "Red",
                   R"(, "children": [{"name": "Part", "components": [{"type": "Renderer",
                   "fields": {"shape": "Sphere", "material": "Materials/Blue"}}]}])");
        // Placed off its origin: a shown copy stands at its parent's origin all the same.
        WriteModel(
            "Models/Ball", "Sphere", "Gold",
            R"(, "transform": {"position": [3, 4, 5], "rotation": [0, 90, 0], "scale": [2, 2, 2]})");
        bus_ = &engine::GameObject::Create("Events").AddComponent<core::EventManager>();
        bus_->AddListener<core::ModelChangeEvent>(
            [this](const core::ModelChangeEvent& event) { shown_.push_back(event.obj); });
    }

    void WriteMaterial(const std::string& name, const std::string& colour) {
        WriteAsset("Materials/" + name + ".json",
                   R"({"type": "Material", "shader": "Standard", "color": )" + colour + "}");
    }
    // A template on layer 8 whose root draws `shape` in `material`; `more` adds members
    // to its object.
    void WriteModel(const std::string& path, const std::string& shape, const std::string& material,
                    const std::string& more = "") {
        const std::string name = path.substr(path.rfind('/') + 1);
        const std::string renderer = R"({"type": "Renderer", "fields": {"shape": ")" + shape +
                                     R"(", "material": "Materials/)" + material + R"("}})";
        WriteAsset(path + ".json", R"({"name": ")" + name + R"(", "layer": 8, "components": [)" +
                                       renderer + "]" + more + "}");
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    core::EventManager* bus_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> shown_;
};

}  // namespace modeltest
