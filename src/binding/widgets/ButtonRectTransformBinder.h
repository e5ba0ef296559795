#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "binding/commands/IRectTransformCommand.h"
#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneEvent.h"
#include "engine/ui/Button.h"

namespace binding {

// A button binder whose commands receive the binder's own rectangle. With `pressInput`
// the CustomButton's press runs `Command` and its release `PressReleaseCommand`; otherwise
// the click runs `Command`. A drag that starts on a draggable window or a DragImage on the
// same object swallows the next click or press-release. Every frame the button's
// interactable flag follows CanExecute of `Command`, then of `PressReleaseCommand`.
class ButtonRectTransformBinder : public Binder {
public:
    DECLARE_PROPERTIES(ButtonRectTransformBinder) {
        CORE_PROPERTY(Command);
        CORE_PROPERTY(PressReleaseCommand);
    }

    std::string path;
    std::string pressReleasePath;
    bool pressInput = false;
    engine::SceneEvent<> interactableEvent;

    const std::shared_ptr<IRectTransformCommand>& Command() const { return command_; }
    void SetCommand(std::shared_ptr<IRectTransformCommand> command) {
        command_ = std::move(command);
    }
    const std::shared_ptr<IRectTransformCommand>& PressReleaseCommand() const {
        return pressReleaseCommand_;
    }
    void SetPressReleaseCommand(std::shared_ptr<IRectTransformCommand> command) {
        pressReleaseCommand_ = std::move(command);
    }
    bool IsDrag() const { return isDrag_; }

    void Start() override;
    void Update() override;

    static constexpr auto DeclaredFields() {
        using B = ButtonRectTransformBinder;
        return std::make_tuple(engine::Field("path", &B::path),
                               engine::Field("pressReleasePath", &B::pressReleasePath),
                               engine::Field("pressInput", &B::pressInput),
                               engine::Field("interactableEvent", &B::interactableEvent));
    }

private:
    // Clears the drag flag; true when it was set (the call that ends a drag is swallowed).
    bool SwallowAfterDrag();
    void Run(const std::shared_ptr<Binding>& binding,
             const std::shared_ptr<IRectTransformCommand>& command);
    void Mirror(const std::shared_ptr<Binding>& binding,
                const std::shared_ptr<IRectTransformCommand>& command);

    engine::Ref<engine::Button> button_;
    std::shared_ptr<Binding> binding_;
    std::shared_ptr<Binding> pressReleaseBinding_;
    std::shared_ptr<IRectTransformCommand> command_;
    std::shared_ptr<IRectTransformCommand> pressReleaseCommand_;
    bool isDrag_ = false;
};

}  // namespace binding

CORE_TYPE_NAME(binding::ButtonRectTransformBinder, "Vorrel.DataBinding.ButtonRectTransformBinder");
