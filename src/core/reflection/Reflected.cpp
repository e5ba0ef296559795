/*
 * Names a plain object by its declared class, falling back to the demangled run-time type.
 */
#include "core/reflection/Reflected.h"

#include "core/TypeName.h"
#include "core/reflection/ClassInfo.h"

namespace core {

std::string PlainObject::ToString() const {
    if (const ClassInfo* info = ReflectedClass())
        return info->Name();
    return detail::Demangle(typeid(*this).name());
}

}  // namespace core
