#pragma once

#include <string>
#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace ui {

// Forwards an animation event to `codeObject` as the message named by the event's key. A
// receiver is required: the engine logs "SendMessage <key> has no receiver!" when no
// component of that object has such a method. Registered as "AnimationEventCodeAction"
// (method AnimationCodeFunction).
class AnimationEventCodeAction : public engine::Component {
public:
    engine::Ref<engine::GameObject> codeObject;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("codeObject", &AnimationEventCodeAction::codeObject));
    }

    void AnimationCodeFunction(const std::string& key);
};

}  // namespace ui

CORE_TYPE_NAME(ui::AnimationEventCodeAction, "AnimationEventCodeAction");
