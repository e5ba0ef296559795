#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "ui/CallbackList.h"
#include "ui/screen/StateListeners.h"

namespace ui {

// A Temporary state on top of the stack is dropped when another state is pushed over it.
enum class ScreenStateTag { Storable = 0, Temporary = 1 };
ENGINE_ENUM(ScreenStateTag, Storable, Temporary)

// A named screen: the panels shown together, brought to the front in list order, and what
// runs when it is entered, left or restored. The scene's listeners run first, then the
// callbacks code registered through the screen manager.
struct ScreenState {
    std::string name;
    ScreenStateTag tag = ScreenStateTag::Storable;
    std::vector<engine::Ref<engine::GameObject>> panels;
    StateListeners EnterState;
    StateListeners ExitState;
    StateListeners MementoState;

    CallbackList enterCallbacks;
    CallbackList exitCallbacks;
    CallbackList mementoCallbacks;

    void OnEnterState() const { Run(EnterState, enterCallbacks); }
    void OnExitState() const { Run(ExitState, exitCallbacks); }
    void OnMementoState() const { Run(MementoState, mementoCallbacks); }

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("name", &ScreenState::name),
                               engine::Field("tag", &ScreenState::tag),
                               engine::Field("panels", &ScreenState::panels),
                               engine::Field("EnterState", &ScreenState::EnterState),
                               engine::Field("ExitState", &ScreenState::ExitState),
                               engine::Field("MementoState", &ScreenState::MementoState));
    }

private:
    static void Run(const StateListeners& listeners, const CallbackList& callbacks) {
        listeners.Invoke();
        callbacks.Invoke();
    }
};

}  // namespace ui
