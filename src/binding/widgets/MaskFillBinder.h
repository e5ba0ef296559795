#pragma once

#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {
class RectTransform;
}

namespace binding {

// Fills a mask by resizing the rectangle of its object: a source amount t in 0..1 (1 - t
// with `revert`) gives the width (or, without `isHorizontal`, the height)
// t x (size - offset) + offset, from the size the rectangle had on the first frame.
class MaskFillBinder : public Binder {
public:
    DECLARE_PROPERTIES(MaskFillBinder) { CORE_PROPERTY(FillAmount); }

    std::string fillAmountSourcePath;
    bool isHorizontal = true;
    bool revert = false;
    float offset = 0;

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);

    void Start() override;

    static constexpr auto DeclaredFields() {
        using B = MaskFillBinder;
        return std::make_tuple(engine::Field("fillAmountSourcePath", &B::fillAmountSourcePath),
                               engine::Field("isHorizontal", &B::isHorizontal),
                               engine::Field("revert", &B::revert),
                               engine::Field("offset", &B::offset));
    }

private:
    engine::Ref<engine::RectTransform> rect_;
    float width_ = 0;
    float height_ = 0;
    float fillAmount_ = 0;
};

}  // namespace binding

CORE_TYPE_NAME(binding::MaskFillBinder, "Vorrel.DataBinding.MaskFillBinder");
