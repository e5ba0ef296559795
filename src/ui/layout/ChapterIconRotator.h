#pragma once

#include <tuple>
#include <vector>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "ui/RequiredReference.h"

namespace ui {

// Turns each of `rotateItems` about its own axes by `rotateSpeed` degrees per second of
// scaled time. Registered as "ChapterIconRotator".
class ChapterIconRotator : public engine::Component {
public:
    engine::Vector3 rotateSpeed;
    std::vector<engine::Ref<engine::Transform>> rotateItems;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("rotateSpeed", &ChapterIconRotator::rotateSpeed),
                               engine::Field("rotateItems", &ChapterIconRotator::rotateItems));
    }

    void Update() override;

private:
    MissingReferenceOnce missing_;
};

}  // namespace ui

CORE_TYPE_NAME(ui::ChapterIconRotator, "ChapterIconRotator");
