#pragma once

#include "binding/BindableBase.h"
#include "core/TypeName.h"
#include "engine/object/Component.h"

namespace binding {

// Base of bindable scene components (screen view models, managers). Bindings reach it by
// weak handle. See BindableBase for how properties are declared.
class BindableVantik : public engine::Component, public BindableBase {
protected:
    BindableVantik() = default;
};

}  // namespace binding

CORE_TYPE_NAME(binding::BindableVantik, "Vorrel.DataBinding.BindableVantik");
