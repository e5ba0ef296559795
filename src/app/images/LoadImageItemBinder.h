#pragma once

#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"

namespace app {

// Binds a source text to the ImageUrl of the LoadImageItem on its object; inert without one.
class LoadImageItemBinder : public binding::Binder {
public:
    std::string textSourcePath;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("textSourcePath", &LoadImageItemBinder::textSourcePath));
    }

    void Start() override;
};

}  // namespace app

CORE_TYPE_NAME(app::LoadImageItemBinder, "LoadImageItemBinder");
