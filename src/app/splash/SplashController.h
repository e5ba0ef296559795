#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/Timer.h"
#include "core/TypeName.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"

namespace app {

// The first scene's timeline: each entry pushes a screen state of the scene's screen manager
// for its duration; after the last one the scene "Start" is loaded.
class SplashController : public engine::Component {
public:
    enum class Function { ChangeMenu = 0 };

    struct Action {
        float duration = 0;
        std::string stringValue;  // the screen state to push
        Function function = Function::ChangeMenu;
        float time = 0;  // computed: when the entry starts

        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("duration", &Action::duration),
                                   engine::Field("stringValue", &Action::stringValue),
                                   engine::Field("function", &Action::function));
        }
    };

    static constexpr const char* NextScene = "Start";

    std::vector<Action> actions;
    bool enableDebug = true;
    core::Timer timer;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("actions", &SplashController::actions),
                               engine::Field("enableDebug", &SplashController::enableDebug),
                               engine::Field("timer", &SplashController::timer));
    }

    void Start() override;
    void Update() override;

    bool Ended() const { return end_; }
    // The entry now showing; nullptr after the end.
    const Action* Current() const { return hasCurrent_ ? &pendingActionList_.front() : nullptr; }

private:
    void Advance();
    void Execute(const Action& action);
    void OnEnd();

    std::vector<Action> pendingActionList_;
    bool hasCurrent_ = false;
    float totalTimer_ = 0;
    bool end_ = false;
};

ENGINE_ENUM(SplashController::Function, ChangeMenu)

}  // namespace app

CORE_TYPE_NAME(app::SplashController, "SplashController");
