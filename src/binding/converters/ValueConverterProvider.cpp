#include "binding/converters/ValueConverterProvider.h"

#include "core/Format.h"
#include "engine/system/Log.h"

namespace binding {

namespace {

ValueConverterProvider*& InstancePointer() {
    static ValueConverterProvider* instance = nullptr;
    return instance;
}

}  // namespace

ValueConverterProvider::ValueConverterProvider()
    : defaultConverter_(std::make_shared<binding::DefaultConverter>()) {}

ValueConverterProvider& ValueConverterProvider::Instance() {
    ValueConverterProvider*& instance = InstancePointer();
    if (!instance)
        instance = new ValueConverterProvider();  // lives for the whole process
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
    if (added->ValueConversion().autoRegistration) {
        engine::Log::Error(
            core::Format("Converter {0} is auto registration", ClassNameOf(converter.Handle())),
            LogContextOf(converter.Handle()));
        return;
    }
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
    if (removed->ValueConversion().autoRegistration) {
        engine::Log::Error(
            core::Format("Converter {0} is auto registration", ClassNameOf(converter.Handle())),
            LogContextOf(converter.Handle()));
        return;
    }
    nameDictionary_.erase(it);
}

}  // namespace binding
