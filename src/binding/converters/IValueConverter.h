#pragma once

#include <string>

#include "core/reflection/Reflected.h"
#include "core/reflection/Value.h"

namespace binding {

// The registration marker of a converter class: autoRegistration asks the provider to
// make and register the class by itself. We have no class scan, and no converter of the
// game asks for it, so the flag only makes Register and Unregister refuse such a class.
// Each converter class states it as a static member (`valueConversion`) and answers it
// through ValueConversion().
//
// The other markers of the binding classes serve only an editor (marking binder classes,
// offering property names or converter names in pop-ups) and have no counterpart here.
struct ValueConversionAttribute {
    bool autoRegistration = false;
};

// Changes a bound value's type on its way between source and target. targetType is the
// declared type of the property written next (nullptr when unknown).
class IValueConverter : public virtual core::Reflected {
public:
    // The converter's name (its Name property; named so to stay apart from the engine
    // objects' own Name()).
    virtual std::string ConverterName() const = 0;
    virtual core::Value Convert(const core::Value& value, const core::ValueType* targetType) = 0;
    virtual core::Value ConvertBack(const core::Value& value,
                                    const core::ValueType* targetType) = 0;
    virtual ValueConversionAttribute ValueConversion() const { return {}; }
};

}  // namespace binding
