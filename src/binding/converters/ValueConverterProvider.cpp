#include "binding/converters/ValueConverterProvider.h"

#include "core/Format.h"
#include "engine/system/Log.h"

namespace binding {

namespace {

// Logs and answers true for a converter class marked for automatic registration, which
// the provider refuses to register or unregister by hand.
bool RefusedAsAutoRegistered(const IValueConverter& converter, const ConverterRef& ref) {
    if (!converter.ValueConversion().autoRegistration)
        return false;
    engine::Log::Error(
        core::Format("Converter {0} is auto registration", ClassNameOf(ref.Handle())),
        LogContextOf(ref.Handle()));
    return true;
}

}  // namespace

ValueConverterProvider::ValueConverterProvider()
    : defaultConverter_(std::make_shared<binding::DefaultConverter>()) {}

ValueConverterProvider& ValueConverterProvider::Instance() {
    static ValueConverterProvider* instance = new ValueConverterProvider();  // never destroyed
    return *instance;
}

void ValueConverterProvider::ResetForTests() {
    Instance().nameDictionary_.clear();
}

IValueConverter* ValueConverterProvider::GetValueConverter(std::string_view name) const {
    if (name.empty())
        return nullptr;
    auto it = nameDictionary_.find(name);
    return it == nameDictionary_.end() ? nullptr : it->second.Get();
}

void ValueConverterProvider::Register(std::string_view name, const ConverterRef& converter) {
    IValueConverter* added = converter.Get();
    if (!added) {
        engine::Log::Warning("Converter is null");
        return;
    }
    auto it = nameDictionary_.find(name);
    if (it != nameDictionary_.end() && it->second.Get()) {
        engine::Log::Error(core::Format("Converter is already added, sourceName={0}, type={1}",
                                        name, ClassNameOf(converter.Handle())),
                           LogContextOf(converter.Handle()));
        return;
    }
    if (RefusedAsAutoRegistered(*added, converter))
        return;
    // A name whose converter was destroyed without unregistering is free again.
    nameDictionary_.insert_or_assign(std::string(name), converter);
}

void ValueConverterProvider::Unregister(std::string_view name, const ConverterRef& converter) {
    IValueConverter* removed = converter.Get();
    if (!removed) {
        engine::Log::Warning("Converter is null");
        return;
    }
    auto it = nameDictionary_.find(name);
    // Only the converter that holds the name may give it up.
    if (it == nameDictionary_.end() || (it->second.Get() && it->second.Get() != removed)) {
        engine::Log::Error(core::Format("Unregistered converter, sourceName={0}, type={1}", name,
                                        ClassNameOf(converter.Handle())),
                           LogContextOf(converter.Handle()));
        return;
    }
    if (RefusedAsAutoRegistered(*removed, converter))
        return;
    nameDictionary_.erase(it);
}

}  // namespace binding
