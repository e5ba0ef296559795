#pragma once

#include <string>

#include "binding/converters/IValueConverter.h"
#include "core/TypeName.h"
#include "core/reflection/Reflected.h"

namespace binding {

// The converter bindings use unless told otherwise: an empty value stays empty, a value of
// the target's type (or a class derived from it) passes unchanged, anything else goes
// through the general conversion (ChangeType), whose failure reaches the caller as a
// core::ValueConversionError. A missing target type throws ArgumentNullError
// "targetType". Both directions are the same.
class DefaultConverter : public core::PlainObject, public IValueConverter {
public:
    static constexpr ValueConversionAttribute valueConversion{.autoRegistration = false};

    std::string ConverterName() const override { return "DefaultConverter"; }
    core::Value Convert(const core::Value& value, const core::ValueType* targetType) override;
    core::Value ConvertBack(const core::Value& value, const core::ValueType* targetType) override;
    ValueConversionAttribute ValueConversion() const override { return valueConversion; }
};

}  // namespace binding

CORE_TYPE_NAME(binding::DefaultConverter, "Vorrel.DataBinding.DefaultConverter");
