#pragma once

#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Value.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Dropdown.h"

namespace binding {

// Ties the dropdown on its object to a source index (written back when the user picks)
// and, when `stringOptionsPath` is set, to a source list of texts (an IValueList, such as
// an ObservableList<std::string>) that replaces its options.
class DropdownBinder : public Binder {
public:
    DECLARE_PROPERTIES(DropdownBinder) { CORE_PROPERTY(StringOptions); }

    std::string stringOptionsPath;
    std::string valuePath;

    const core::Value& StringOptions() const { return stringOptions_; }
    void SetStringOptions(core::Value options);

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("stringOptionsPath", &DropdownBinder::stringOptionsPath),
            engine::Field("valuePath", &DropdownBinder::valuePath));
    }

private:
    engine::Ref<engine::Dropdown> dropdown_;
    core::Value stringOptions_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::DropdownBinder, "Vorrel.DataBinding.DropdownBinder");
