#pragma once

#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Scrollbar.h"

namespace binding {

// Ties the scrollbar's value to a source number; the user's changes are written back.
class ScrollbarBinder : public Binder {
public:
    std::string path;

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("path", &ScrollbarBinder::path));
    }

private:
    std::shared_ptr<Binding> binding_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::ScrollbarBinder, "Vorrel.DataBinding.ScrollbarBinder");
