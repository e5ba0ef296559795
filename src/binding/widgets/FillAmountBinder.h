#pragma once

#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"

namespace binding {

// Shows a source number as the fill amount of the image on its object.
class FillAmountBinder : public Binder {
public:
    std::string path;

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("path", &FillAmountBinder::path));
    }
};

}  // namespace binding

CORE_TYPE_NAME(binding::FillAmountBinder, "Vorrel.DataBinding.FillAmountBinder");
