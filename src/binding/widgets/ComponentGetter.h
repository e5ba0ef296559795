#pragma once

#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "binding/widgets/ComponentTarget.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ObjectHandle.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace binding {

// Hands a component of the view (`target`) to the view model: the source property at
// `path` receives it when bound and becomes null when unbound.
class ComponentGetter : public Binder {
public:
    DECLARE_PROPERTIES(ComponentGetter) { CORE_READONLY_PROPERTY(Target); }

    std::string path;
    ComponentTarget target;

    core::ObjectHandle Target() const { return core::ObjectHandle(target.Get()); }

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("path", &ComponentGetter::path),
                               engine::Field("target", &ComponentGetter::target));
    }
};

}  // namespace binding

CORE_TYPE_NAME(binding::ComponentGetter, "Vorrel.DataBinding.ComponentGetter");
