#pragma once

#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Toggle.h"

namespace binding {

// Ties the toggle on its object to a source flag; the user's changes are written back.
class ToggleBinder : public Binder {
public:
    std::string path;

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("path", &ToggleBinder::path));
    }

private:
    std::shared_ptr<Binding> binding_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::ToggleBinder, "Vorrel.DataBinding.ToggleBinder");
