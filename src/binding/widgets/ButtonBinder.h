#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "binding/commands/ICommand.h"
#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneEvent.h"
#include "engine/ui/Button.h"

namespace binding {

// Binds a button to a command: a click (or, with `pressInput`, the pointer going down on
// a CustomButton) executes it when it is bound and executable, and every frame the
// button's interactable flag follows CanExecute (raising `interactableEvent` on each
// change). Unbinding sets the command to null; the button keeps its last state.
class ButtonBinder : public Binder {
public:
    DECLARE_PROPERTIES(ButtonBinder) { CORE_PROPERTY(Command); }

    std::string path;
    bool pressInput = false;
    engine::SceneEvent<> interactableEvent;

    const std::shared_ptr<ICommand>& Command() const { return command_; }
    void SetCommand(std::shared_ptr<ICommand> command) { command_ = std::move(command); }

    void Start() override;
    void Update() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("path", &ButtonBinder::path),
            engine::Field("pressInput", &ButtonBinder::pressInput),
            engine::Field("interactableEvent", &ButtonBinder::interactableEvent));
    }

private:
    void OnClick();

    engine::Ref<engine::Button> button_;
    std::shared_ptr<Binding> binding_;
    std::shared_ptr<ICommand> command_;
};

// Sets the button's interactable flag to `canExecute` when it differs, raising `changed`.
void MirrorInteractable(engine::Button& button, bool canExecute, engine::SceneEvent<>& changed);

// Subscribes `handler` to the button's click, or with `pressInput` to the press of the
// CustomButton it must then be ("Require CustomButton Component" otherwise). The token is
// owned by the binder.
void ListenToPress(Binder& binder, engine::Button& button, bool pressInput,
                   std::function<void()> handler);

}  // namespace binding

CORE_TYPE_NAME(binding::ButtonBinder, "Vorrel.DataBinding.ButtonBinder");
