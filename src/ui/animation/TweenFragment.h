#pragma once

#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "ui/RequiredReference.h"

namespace ui {

// Drifts its object from where it stood on its first frame towards `TargetPos` with a
// jittering pace that averages the real one: it arrives after about `LerpTime` seconds of
// scaled time and then follows the target. A `LerpTime` of 0 or less goes to the target at
// once. Registered as "TweenFragment".
class TweenFragment : public engine::Component {
public:
    engine::Ref<engine::GameObject> TargetPos;
    float LerpTime = 0;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("TargetPos", &TweenFragment::TargetPos),
                               engine::Field("LerpTime", &TweenFragment::LerpTime));
    }

    void Start() override;
    void Update() override;

private:
    engine::Vector3 initPos_;
    float time_ = 0;
    MissingReferenceOnce missing_;
};

}  // namespace ui

CORE_TYPE_NAME(ui::TweenFragment, "TweenFragment");
