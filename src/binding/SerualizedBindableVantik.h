#pragma once

#include "binding/BindableBase.h"
#include "core/TypeName.h"
#include "engine/object/Component.h"

namespace binding {

// Base of bindable scene components whose fields an inspector package would serialise
// (trains, the match manager). Our components already read their declared fields from
// scene files, so it behaves exactly like BindableVantik.
class SerualizedBindableVantik : public engine::Component, public BindableBase {
protected:
    SerualizedBindableVantik() = default;
};

}  // namespace binding

CORE_TYPE_NAME(binding::SerualizedBindableVantik, "Vorrel.DataBinding.SerualizedBindableVantik");
