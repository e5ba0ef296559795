#pragma once

#include "binding/BindableBase.h"
#include "core/TypeName.h"
#include "core/reflection/Reflected.h"

namespace binding {

// Base of bindable plain objects (item models, message box models, the profile mirror).
// Held by shared pointer; see BindableBase for how properties are declared.
class BindableObject : public core::PlainObject, public BindableBase {
protected:
    BindableObject() = default;
};

}  // namespace binding

CORE_TYPE_NAME(binding::BindableObject, "Vorrel.DataBinding.BindableObject");
