#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "binding/commands/ICommand.h"
#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorClip.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace binding {

// Runs a source command from an animation event: on its first frame the binder adds an
// event at `time` to the clip `name` of the animator on its object, calling its own
// handler, which executes the command when it is bound and executable. The two kinds
// differ in the handler's name and how the time is clamped, so both can sit on one
// animated object.
class AnimatorEventBinderBase : public Binder {
public:
    DECLARE_PROPERTIES(AnimatorEventBinderBase) { CORE_PROPERTY(Command); }

    std::string name;
    float time = 0;
    std::string commandPath;

    const std::shared_ptr<ICommand>& Command() const { return command_; }
    void SetCommand(std::shared_ptr<ICommand> command) { command_ = std::move(command); }

    void Start() override;

    static constexpr auto DeclaredFields() {
        using B = AnimatorEventBinderBase;
        return std::make_tuple(engine::Field("name", &B::name), engine::Field("time", &B::time),
                               engine::Field("commandPath", &B::commandPath));
    }

protected:
    // Where in a clip of that length the event goes, and the method it calls.
    virtual float EventTime(float clipLength) const = 0;
    virtual const char* HandlerName() const = 0;
    void HandleClipEvent();

private:
    engine::Ref<engine::Animator> animator_;
    std::shared_ptr<Binding> binding_;
    std::map<std::string, engine::AnimatorClip*, std::less<>> clipsDic_;
    std::shared_ptr<ICommand> command_;
};

// The event at `time` clamped to [0, clip length]; handler "OnClipEventHandle".
class AnimatorEventBinder : public AnimatorEventBinderBase {
public:
    DECLARE_PROPERTIES(AnimatorEventBinder, AnimatorEventBinderBase) { (void)p; }

    void OnClipEventHandle(const std::string& /*text*/) { HandleClipEvent(); }

protected:
    float EventTime(float clipLength) const override;
    const char* HandlerName() const override { return "OnClipEventHandle"; }
};

// The event at `time` clamped to [1, clip length - 1]; handler "OnClipEventHandleEx".
class AnimatorEventBinderEx : public AnimatorEventBinderBase {
public:
    DECLARE_PROPERTIES(AnimatorEventBinderEx, AnimatorEventBinderBase) { (void)p; }

    void OnClipEventHandleEx(const std::string& /*text*/) { HandleClipEvent(); }

protected:
    float EventTime(float clipLength) const override;
    const char* HandlerName() const override { return "OnClipEventHandleEx"; }
};

}  // namespace binding

CORE_TYPE_NAME(binding::AnimatorEventBinderBase, "Vorrel.DataBinding.AnimatorEventBinderBase");
CORE_TYPE_NAME(binding::AnimatorEventBinder, "Vorrel.DataBinding.AnimatorEventBinder");
CORE_TYPE_NAME(binding::AnimatorEventBinderEx, "Vorrel.DataBinding.AnimatorEventBinderEx");
