#pragma once

#include <string>
#include <vector>

#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneEvent.h"

namespace scenetest {

enum class Mode { Idle, Run, Jump };
ENGINE_ENUM(Mode, Idle, Run, Jump)

struct Stats {
    int hp = 0;
    float armour = 0;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("hp", &Stats::hp),
                               engine::Field("armour", &Stats::armour));
    }
};

// A component with one field of every kind the scene reader handles.
class Mover : public engine::Component {
public:
    float speed = 1;
    int count = 0;
    std::string label;
    Mode mode = Mode::Idle;
    engine::Vector3 offset;
    std::vector<int> numbers;
    Stats stats;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Mover> buddy;
    engine::Ref<engine::GameObject> prefab;
    engine::SceneEvent<> onDone;
    engine::SceneEvent<bool> onToggle;

    int hits = 0;
    int awakes = 0;
    std::vector<std::string> said;

    void Awake() override { ++awakes; }
    void Hit() { ++hits; }
    void Say(const std::string& text) { said.push_back(text); }
    void SetCount(int c) { count = c; }

    static constexpr auto DeclaredFields() {
        using engine::Field;
        return std::make_tuple(Field("speed", &Mover::speed), Field("count", &Mover::count),
                               Field("label", &Mover::label), Field("mode", &Mover::mode),
                               Field("offset", &Mover::offset), Field("numbers", &Mover::numbers),
                               Field("stats", &Mover::stats), Field("target", &Mover::target),
                               Field("buddy", &Mover::buddy), Field("prefab", &Mover::prefab),
                               Field("onDone", &Mover::onDone),
                               Field("onToggle", &Mover::onToggle));
    }

    static void RegisterOnce() {
        static const bool registered = [] {
            engine::ComponentRegistry::Register<Mover>("Mover")
                .Method("Hit", &Mover::Hit)
                .Method("Say", &Mover::Say)
                .Method("SetCount", &Mover::SetCount);
            return true;
        }();
        (void)registered;
    }
};

}  // namespace scenetest
