#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/reflection/ClassInfo.h"
#include "core/reflection/ValueTraits.h"

namespace core {

// Fills the description of class T, one line a property:
//
//     p.Property("Gold", &ShopViewModel::Gold, &ShopViewModel::SetGold);
//     p.Property("BuyCommand", &ShopViewModel::BuyCommand);   // read-only
//     p.Field("title", &ShopItem::title);                     // a member, read and written
//
// A getter is a member function, a data member or a callable taking `const T&`; a setter
// is a member function or a callable taking `(T&, value)`. The property's declared type is
// what the getter returns. A name declared twice is logged as an error and ignored.
template <class T>
class ClassBuilder {
public:
    using Self = T;

    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // Inherit the properties declared for B.
    template <class B>
    ClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>, "a declared base must be a base class");
        EnsureClassDeclared<B>();
        info_.AddBase(typeid(B),
                      [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); });
        return *this;
    }

    template <class G>
    ClassBuilder& Property(std::string_view name, G getter) {
        using R = ValueOf<G>;
        Add<R>(name, MakeGetter<R>(std::move(getter)), {});
        return *this;
    }

    template <class G, class S>
    ClassBuilder& Property(std::string_view name, G getter, S setter) {
        using R = ValueOf<G>;
        static_assert(std::is_invocable_v<S&, T&, R>,
                      "the setter must accept the type the getter returns");
        Add<R>(name, MakeGetter<R>(std::move(getter)),
               [setter = std::move(setter)](void* owner, const Value& value) {
                   std::invoke(setter, *static_cast<T*>(owner), FromValue<R>(value));
               });
        return *this;
    }

    // A data member, read and written directly.
    template <class M, class C>
    ClassBuilder& Field(std::string_view name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        using R = std::remove_cv_t<M>;
        Add<R>(name, MakeGetter<R>(member), [member](void* owner, const Value& value) {
            static_cast<T*>(owner)->*member = FromValue<R>(value);
        });
        return *this;
    }

    // A method without arguments, found by Utility::GetMethod.
    template <class F>
    ClassBuilder& Method(std::string_view name, F method) {
        info_.AddMethod(std::make_unique<MethodInfo>(
            info_, std::string(name), [method = std::move(method)](void* owner) {
                std::invoke(method, *static_cast<T*>(owner));
            }));
        return *this;
    }

private:
    template <class G>
    using ValueOf = std::remove_cvref_t<std::invoke_result_t<G&, const T&>>;

    template <class R, class G>
    static PropertyInfo::Getter MakeGetter(G getter) {
        return [getter = std::move(getter)](const void* owner) {
            return ToValue<R>(std::invoke(getter, *static_cast<const T*>(owner)));
        };
    }

    template <class R>
    void Add(std::string_view name, PropertyInfo::Getter get, PropertyInfo::Setter set) {
        info_.AddProperty(std::make_unique<PropertyInfo>(info_, std::string(name), TypeOf<R>(),
                                                         std::move(get), std::move(set)));
    }

    ClassInfo& info_;
};

}  // namespace core
