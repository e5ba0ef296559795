#pragma once

#include <tuple>
#include <type_traits>

#include "core/TypeName.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/ClassDeclarationTraits.h"
#include "engine/fields/Fields.h"

namespace core {

// How a class gets its description:
//   - inside its body, for classes of the game (view models, binders, messages):
//
//         class ShopViewModel : public binding::BindableVantik {
//         public:
//             DECLARE_PROPERTIES(ShopViewModel, binding::BindableVantik) {
//                 CORE_PROPERTY(Gold);                    // Gold() and SetGold(v)
//                 CORE_READONLY_PROPERTY(BuyCommand);     // BuyCommand()
//             }
//             ...
//
//     The bases after the class name lend it their properties. The macro sets no access:
//     place it in a public section. The class must derive from core::Reflected (the bindable bases
//     do); DECLARE_RECORD_PROPERTIES is the same for plain structs.
//   - from outside, for types we cannot change (engine widgets): DeclareClass<T>(lambda),
//     from a registration function run at start-up;
//   - a record (not an engine object) with declared fields (engine::Field) and no
//     declaration gets one read-write property per field, by the field's name.

namespace detail {

template <class... Bases>
struct BaseList {};

template <class T, class... Bases>
void AddBases(ClassBuilder<T>& p, BaseList<Bases...>) {
    (p.template Base<Bases>(), ...);
}

template <class T>
void* CastHandle(const ObjectHandle& handle) {
    return const_cast<std::remove_const_t<T>*>(handle.As<T>());
}

template <class T>
void DeclareFields(ClassBuilder<T>& p) {
    std::apply([&](const auto&... field) { (p.Field(field.name, field.member), ...); },
               engine::FieldsOf<T>());
}

template <class T>
const ClassInfo* DeclareOwn() {
    return &ClassRegistry::Instance().Declare(
        typeid(T), TypeName<T>(), &CastHandle<T>, [](ClassInfo& info) {
            ClassBuilder<T> p(info);
            if constexpr (HasPropertyDeclaration<T>) {
                if constexpr (requires { typename T::PropertyBases; })
                    AddBases(p, typename T::PropertyBases{});
                T::DeclareProperties(p);
            } else {
                DeclareFields(p);
            }
        });
}

}  // namespace detail

// The class of T from its own declaration (nullptr when T declares nothing itself). Made
// on first use.
template <class T>
const ClassInfo* DeclaredClassOf() {
    if constexpr (HasPropertyDeclaration<T> || HasFieldProperties<T>) {
        static const ClassInfo* info = detail::DeclareOwn<T>();
        return info;
    } else {
        return nullptr;
    }
}

// Declares the properties of a class from outside it. Call once (a second declaration is
// logged as an error).
template <class T, class F>
const ClassInfo& DeclareClass(F&& declare) {
    return ClassRegistry::Instance().Declare(typeid(T), TypeName<T>(), &detail::CastHandle<T>,
                                             [&](ClassInfo& info) {
                                                 ClassBuilder<T> p(info);
                                                 declare(p);
                                             });
}

// The description of T however it was declared; nullptr when it was not.
template <class T>
const ClassInfo* ClassOf() {
    if (const ClassInfo* own = DeclaredClassOf<T>())
        return own;
    return ClassRegistry::Instance().Find(typeid(T));
}

}  // namespace core

#define DECLARE_RECORD_PROPERTIES(Type, ...)                     \
    using PropertyBases = ::core::detail::BaseList<__VA_ARGS__>; \
    static void DeclareProperties(::core::ClassBuilder<Type>& p)

#define DECLARE_PROPERTIES(Type, ...)                          \
    const ::core::ClassInfo* ReflectedClass() const override { \
        return ::core::DeclaredClassOf<Type>();                \
    }                                                          \
    DECLARE_RECORD_PROPERTIES(Type, __VA_ARGS__)

// Inside a declaration block: the property Name read by Name() and written by SetName(v).
#define CORE_PROPERTY(Name)                                              \
    p.Property(#Name, &std::remove_reference_t<decltype(p)>::Self::Name, \
               &std::remove_reference_t<decltype(p)>::Self::Set##Name)

// Inside a declaration block: the read-only property Name read by Name().
#define CORE_READONLY_PROPERTY(Name) \
    p.Property(#Name, &std::remove_reference_t<decltype(p)>::Self::Name)
