#pragma once

#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/animation/Animator.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace binding {

// Plays the animator on its object backwards while a source flag is true: the speed it
// had on the first frame, negated; false restores that speed.
class AnimatorRollBackBinder : public Binder {
public:
    DECLARE_PROPERTIES(AnimatorRollBackBinder) { CORE_PROPERTY(RollBack); }

    std::string path;
    std::string name;                        // not read
    static inline bool enableDebug = false;  // not read

    bool RollBack() const { return rollBack_; }
    void SetRollBack(bool value);

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("path", &AnimatorRollBackBinder::path),
                               engine::Field("name", &AnimatorRollBackBinder::name));
    }

private:
    engine::Ref<engine::Animator> animator_;
    float defaultSpeed_ = 1;
    bool rollBack_ = false;
};

}  // namespace binding

CORE_TYPE_NAME(binding::AnimatorRollBackBinder, "Vorrel.DataBinding.AnimatorRollBackBinder");
