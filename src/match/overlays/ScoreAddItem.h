#pragma once

#include <string>

#include "binding/BindableObject.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/math/Vector2.h"

namespace match {

// One score popup: its rectangle's corner offsets on the canvas, the score, the text after
// it, its icon and the seconds it has left.
class ScoreAddItem : public binding::BindableObject {
public:
    DECLARE_PROPERTIES(ScoreAddItem, binding::BindableObject) {
        CORE_PROPERTY(EnableIcon);
        CORE_PROPERTY(Score);
        CORE_PROPERTY(ItemOffsetMin);
        CORE_PROPERTY(ItemOffsetMax);
        CORE_PROPERTY(IconName);
        CORE_PROPERTY(ScoreExtra);
    }
    BINDABLE_PROPERTY(bool, EnableIcon);
    BINDABLE_PROPERTY(int32_t, Score);
    BINDABLE_PROPERTY(engine::Vector2, ItemOffsetMin);
    BINDABLE_PROPERTY(engine::Vector2, ItemOffsetMax);
    BINDABLE_PROPERTY(std::string, IconName);
    BINDABLE_PROPERTY(std::string, ScoreExtra);

public:
    explicit ScoreAddItem(float duration) : timer(duration) {}

    float timer = 0;
};

}  // namespace match

CORE_TYPE_NAME(match::ScoreAddItem, "Vorrel.ScoreAddItem");
