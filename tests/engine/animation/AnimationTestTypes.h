#pragma once

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/animation/AnimatedProperty.h"
#include "engine/animation/AnimationRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/scene/ComponentRegistry.h"

namespace animtest {

// Stands in for the UI types clips animate (a canvas group's alpha, a graphic's colour,
// registered under test names so the real UI types keep theirs) and for a game component
// with declared float fields; it also receives clip events.
class Probe : public engine::Component {
public:
    float alpha = 1;  // through a registered getter and setter
    engine::Color tint = engine::Color::White();
    float progress = 0;  // a declared float field
    int count = 0;       // declared, but not a float: not animatable
    std::vector<std::string> marks;
    int pings = 0;

    void Mark(const std::string& text) { marks.push_back(text); }
    void Ping() { ++pings; }

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("progress", &Probe::progress),
                               engine::Field("count", &Probe::count));
    }

    static void RegisterOnce() {
        static const bool registered = [] {
            using engine::AnimatedProperties;
            engine::ComponentRegistry::Register<Probe>("AnimationProbe")
                .Method("Mark", &Probe::Mark)
                .Method("Ping", &Probe::Ping);
            AnimatedProperties::RegisterFloat<Probe>(
                "TestGroup", "alpha", [](Probe& p) { return p.alpha; },
                [](Probe& p, float a) { p.alpha = a; });
            AnimatedProperties::RegisterColor<Probe>(
                "TestGraphic", "color", [](Probe& p) { return p.tint; },
                [](Probe& p, const engine::Color& c) { p.tint = c; });
            AnimatedProperties::RegisterFloatFields<Probe>("AnimationProbe");
            return true;
        }();
        (void)registered;
    }
};

class AnimationFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterAnimationComponents();
        Probe::RegisterOnce();
    }

    // A clip file under Animations/ from its fields (without the type).
    void WriteClip(const std::string& name, const std::string& fields) {
        WriteAsset("Animations/" + name + ".json", R"({"type": "AnimationClip", )" + fields + "}");
    }
    void WriteController(const std::string& name, const std::string& fields) {
        WriteAsset("Animations/" + name + ".json",
                   R"({"type": "AnimatorController", )" + fields + "}");
    }
    engine::AnimatorController* LoadController(const std::string& name) {
        return engine::Assets::Load<engine::AnimatorController>("Animations/" + name);
    }

    // An active object with a probe and an animator playing the controller.
    engine::Animator& MakeAnimated(const std::string& controller,
                                   const std::string& name = "Panel") {
        auto& go = engine::GameObject::CreateUI(name);
        probe_ = &go.AddComponent<Probe>();
        auto& animator = go.AddComponent<engine::Animator>();
        animator.SetController(LoadController(controller));
        return animator;
    }

    Probe* probe_ = nullptr;
};

}  // namespace animtest
