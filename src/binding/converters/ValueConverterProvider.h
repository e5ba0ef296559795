#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "binding/ObjectIdentity.h"
#include "binding/converters/DefaultConverter.h"
#include "binding/converters/IValueConverter.h"

namespace binding {

// A converter held with its object's lifetime rule: weak for a component (a destroyed
// converter is never reached), shared for a plain object.
using ConverterRef = InterfaceRef<IValueConverter>;

// The process's converters: the default converter and those registered by name. Made on
// first use; ResetForTests forgets the registered ones.
class ValueConverterProvider {
public:
    static ValueConverterProvider& Instance();
    static void ResetForTests();

    IValueConverter* DefaultConverter() const { return defaultConverter_.get(); }

    // The converter registered under the name; nullptr for an empty name, an unknown one,
    // or a converter that was destroyed.
    IValueConverter* GetValueConverter(std::string_view name) const;

    // Logs (and changes nothing) for a missing converter ("Converter is null"), a taken name
    // ("Converter is already added, sourceName={0}, type={1}") and a class marked for
    // automatic registration ("Converter {0} is auto registration").
    void Register(std::string_view name, const ConverterRef& converter);
    // The same checks; a name that is not registered, or that another converter holds,
    // logs "Unregistered converter, sourceName={0}, type={1}".
    void Unregister(std::string_view name, const ConverterRef& converter);

private:
    ValueConverterProvider();

    std::shared_ptr<binding::DefaultConverter> defaultConverter_;
    std::map<std::string, ConverterRef, std::less<>> nameDictionary_;
};

}  // namespace binding
