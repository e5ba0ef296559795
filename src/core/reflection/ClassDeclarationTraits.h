#pragma once

#include <type_traits>

#include "core/reflection/Reflected.h"
#include "engine/fields/Fields.h"
#include "engine/object/Object.h"

namespace core {

class ClassInfo;
template <class T>
class ClassBuilder;

// Whether a class declares its properties itself (ClassDeclaration.h), without needing
// the builder: object handles ask it for every type they are made from, and only a type
// that does declare something needs the declaration machinery in that translation unit.

template <class T>
concept HasPropertyDeclaration = requires(ClassBuilder<T>& p) {
    T::DeclareProperties(p);
};

// Records whose declared fields serve as their properties. Engine objects and reflected
// classes declare their properties on purpose instead.
template <class T>
concept HasFieldProperties = engine::HasFields<T> && !std::is_base_of_v<engine::Object, T> &&
                             !std::is_base_of_v<Reflected, T> && !HasPropertyDeclaration<T>;

// Defined in ClassDeclaration.h.
template <class T>
const ClassInfo* DeclaredClassOf();

// Registers T's own property declaration once, if it has one.
template <class T>
void EnsureClassDeclared() {
    if constexpr (HasPropertyDeclaration<T> || HasFieldProperties<T>)
        (void)DeclaredClassOf<T>();
}

}  // namespace core
