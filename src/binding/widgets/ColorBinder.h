#pragma once

#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"

namespace binding {

// Colours the graphic on its object with a source colour.
class ColorBinder : public Binder {
public:
    std::string path;

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("path", &ColorBinder::path));
    }
};

}  // namespace binding

CORE_TYPE_NAME(binding::ColorBinder, "Vorrel.DataBinding.ColorBinder");
