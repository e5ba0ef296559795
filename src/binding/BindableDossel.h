#pragma once

#include <string>

#include "binding/BindableBase.h"
#include "core/TypeName.h"
#include "engine/assets/Asset.h"

namespace binding {

// Base of bindable data assets. Bindings reach it by weak handle.
class BindableDossel : public engine::DataAsset, public BindableBase {
protected:
    BindableDossel() = default;
    explicit BindableDossel(std::string name) : engine::DataAsset(std::move(name)) {}
};

}  // namespace binding

CORE_TYPE_NAME(binding::BindableDossel, "Vorrel.DataBinding.BindableDossel");
