#pragma once

#include <memory>
#include <string>
#include <vector>

#include "binding/BindableObject.h"
#include "binding/BindableVantik.h"
#include "binding/BindingEvent.h"
#include "binding/commands/ICommand.h"
#include "core/reflection/Reflection.h"
#include "engine/assets/Asset.h"
#include "engine/object/Ref.h"

// Bindable sources and targets shared by the binding tests.
namespace bindingtest {

// A message held by a model: the inner object of two-segment paths.
class Wallet : public binding::BindableObject {
public:
    DECLARE_PROPERTIES(Wallet, binding::BindableObject) { CORE_PROPERTY(Gold); }
    BINDABLE_PROPERTY(int32_t, Gold);
};

// A plain view model.
class PlayerModel : public binding::BindableObject {
public:
    DECLARE_PROPERTIES(PlayerModel, binding::BindableObject) {
        CORE_PROPERTY(Gold);
        CORE_PROPERTY(Name);
        CORE_PROPERTY(IsOn);
        CORE_PROPERTY(Ratio);
        CORE_PROPERTY(Money);
        CORE_READONLY_PROPERTY(Rich);
    }
    BINDABLE_PROPERTY(int32_t, Gold);
    BINDABLE_PROPERTY(std::string, Name);
    BINDABLE_PROPERTY(bool, IsOn);
    BINDABLE_PROPERTY(double, Ratio);
    BINDABLE_PROPERTY(std::shared_ptr<Wallet>, Money);
    bool Rich() const { return Gold() >= 100; }

    // Raises a notification that claims to come from another object.
    void RaiseAs(core::Reflected* sender, binding::PropertyName name) {
        bindingEvent.Invoke(sender, name);
    }
    // Changes the field without telling anyone.
    void SetGoldQuietly(int32_t gold) { Gold_ = gold; }
    std::size_t SubscriberCount() const { return bindingEvent.Count(); }
};

// A scene view model.
class ShopViewModel : public binding::BindableVantik {
public:
    DECLARE_PROPERTIES(ShopViewModel, binding::BindableVantik) {
        CORE_PROPERTY(Gold);
        CORE_PROPERTY(Title);
        CORE_PROPERTY(Trade);
    }
    BINDABLE_PROPERTY(int32_t, Gold);
    BINDABLE_PROPERTY(std::string, Title);
    BINDABLE_PROPERTY(engine::Ref<ShopViewModel>, Trade);

    std::size_t SubscriberCount() const { return bindingEvent.Count(); }
};

// What a binder would be: a component with properties of several types, counting writes.
class Widget : public binding::BindableVantik {
public:
    DECLARE_PROPERTIES(Widget, binding::BindableVantik) {
        p.Property("Number", &Widget::Number, &Widget::SetNumber);
        CORE_PROPERTY(Text);
        CORE_PROPERTY(IsOn);
        CORE_PROPERTY(Sprite);
        CORE_PROPERTY(Command);
        CORE_PROPERTY(Inner);
    }

public:
    int32_t Number() const { return number_; }
    void SetNumber(int32_t value) {
        ++numberWrites;
        SetProperty(number_, value, "Number");
    }
    BINDABLE_PROPERTY(std::string, Text);
    BINDABLE_PROPERTY(bool, IsOn);
    BINDABLE_PROPERTY(engine::Ref<engine::Sprite>, Sprite);
    BINDABLE_PROPERTY(std::shared_ptr<binding::ICommand>, Command);
    BINDABLE_PROPERTY(std::shared_ptr<Wallet>, Inner);

    int numberWrites = 0;
    std::size_t SubscriberCount() const { return bindingEvent.Count(); }

private:
    int32_t number_ = 0;
};

// A plain target that does not notify, declared from outside its class.
struct Label {
    std::string text;
    int32_t size = 0;
};

void DeclareTestClasses();

}  // namespace bindingtest
