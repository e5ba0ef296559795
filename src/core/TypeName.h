#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace core {

// The full name of a class for log lines and warnings, e.g.
// TypeName<LocalServerService>() == "Vorrel.Kestrun.LocalServerService".
//
// Register a name with CORE_TYPE_NAME(Type, "Full.Name") at global scope (outside every
// namespace block), right after the type is declared in its header, so every file that
// asks for the name sees the registration. A type without one gets its demangled C++ name
// as the compiler spells it, namespaces and "::" included (e.g. "game::Train").
template <class T>
struct TypeNameTrait {};

namespace detail {
// The readable form of a mangled name (the mangled text itself when it cannot be read).
std::string Demangle(const char* mangledName);
}  // namespace detail

template <class T>
std::string_view TypeName() {
    if constexpr (requires { TypeNameTrait<T>::value; }) {
        return TypeNameTrait<T>::value;
    } else {
        static const std::string name = detail::Demangle(typeid(T).name());
        return name;
    }
}

}  // namespace core

#define CORE_TYPE_NAME(Type, FullName)                        \
    template <>                                               \
    struct core::TypeNameTrait<Type> {                        \
        static constexpr std::string_view value = (FullName); \
    }
