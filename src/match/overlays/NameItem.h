#pragma once

#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/Text.h"

namespace match {

// The parts of a train's name tag: its name, its length and the leader's crown.
class NameItem : public engine::Component {
public:
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> trainStep;
    engine::Ref<engine::Transform> rank;  // the crown

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("playerName", &NameItem::playerName),
                               engine::Field("trainStep", &NameItem::trainStep),
                               engine::Field("rank", &NameItem::rank));
    }
};

}  // namespace match

CORE_TYPE_NAME(match::NameItem, "Vorrel.NameItem");
