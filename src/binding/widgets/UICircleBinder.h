#pragma once

#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/UICircle.h"

namespace binding {

// Shows a source number as the fill percentage of the circle on its object.
class UICircleBinder : public Binder {
public:
    std::string valuePath;

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("valuePath", &UICircleBinder::valuePath));
    }
};

}  // namespace binding

CORE_TYPE_NAME(binding::UICircleBinder, "Vorrel.DataBinding.UICircleBinder");
