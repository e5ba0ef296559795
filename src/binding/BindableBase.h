#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "binding/BindingEvent.h"
#include "binding/INotifyPropertyChanged.h"
#include "binding/detail/PropertyEquals.h"

namespace binding {

// What the four bindable bases (BindableObject, BindableVantik, SerualizedBindableVantik,
// BindableDossel) share: the subscriber list and the notifying setters.
//
// A bindable property is a field, a getter and a setter that calls SetProperty with the
// property's own name, declared for lookup by name in the class's property block.
// BINDABLE_PROPERTY writes the three at once (the name is written once, so the name the
// setter raises always matches the declared one):
//
//     class ShopViewModel : public binding::BindableVantik {
//         DECLARE_PROPERTIES(ShopViewModel, binding::BindableVantik) {
//             CORE_PROPERTY(Gold);
//             CORE_PROPERTY(Title);
//             CORE_READONLY_PROPERTY(CanBuy);
//         }
//         BINDABLE_PROPERTY(int32_t, Gold);            // Gold(), SetGold(v), field Gold_
//         BINDABLE_PROPERTY(std::string, Title, "Shop");  // with a starting value
//         bool CanBuy() const { return Gold() >= 100; }   // computed from Gold
//     };
//
// A property computed from others raises its name from their setters; write that setter
// by hand instead of the macro:
//
//     bool SetGold(int32_t value) {
//         if (!SetProperty(gold_, value, "Gold"))
//             return false;
//         NotifyPropertyChanged("CanBuy");
//         return true;
//     }
//
// After changing many fields at once, NotifyAllPropertiesChanged() refreshes every binding.
class BindableBase : public INotifyPropertyChanged {
public:
    void AddPropertyChanged(PropertyChangedHandler handler) override {
        bindingEvent.Add(std::move(handler));
    }
    void RemovePropertyChanged(const PropertyChangedHandler& handler) override {
        bindingEvent.Remove(handler);
    }

    // Tells the subscribers that the property changed (none: every property).
    void NotifyPropertyChanged(PropertyName propertyName) {
        bindingEvent.Invoke(static_cast<core::Reflected*>(this), propertyName);
    }
    void NotifyAllPropertiesChanged() { NotifyPropertyChanged(PropertyName::None()); }

protected:
    // Stores the value and raises the name when it differs from the stored one; returns
    // whether it did. The value is stored before the subscribers run.
    template <class T>
    bool SetProperty(T& storage, std::type_identity_t<T> value, PropertyName propertyName) {
        if (detail::PropertyEquals(storage, value))
            return false;
        storage = std::move(value);
        NotifyPropertyChanged(propertyName);
        return true;
    }

    // The same comparison; when the values differ, hands the value to `updateAction`
    // (which stores it) and raises the name.
    template <class T, class F>
    requires std::invocable<F&, T>
    bool SetProperty(const T& storage, std::type_identity_t<T> value, F&& updateAction,
                     PropertyName propertyName) {
        if (detail::PropertyEquals(storage, value))
            return false;
        std::invoke(updateAction, std::move(value));
        NotifyPropertyChanged(propertyName);
        return true;
    }

    // Made by the constructor, before anyone can subscribe; never replaced.
    BindingEvent bindingEvent;
};

}  // namespace binding

// Inside a class derived from a bindable base: the bindable property Name of type Type,
// read by Name(), written by SetName(v) (returns whether it changed and raises "Name"),
// stored in the field Name_ (optionally given a starting value). It sets no access: place
// it in a public section, and change Name_ only through SetName so listeners hear of it.
// Use an alias for a type whose name holds a comma.
#define BINDABLE_PROPERTY(Type, Name, ...)                          \
    Type Name##_{__VA_ARGS__};                                      \
    const Type& Name() const {                                      \
        return Name##_;                                             \
    }                                                               \
    bool Set##Name(Type value) {                                    \
        return this->SetProperty(Name##_, std::move(value), #Name); \
    }
