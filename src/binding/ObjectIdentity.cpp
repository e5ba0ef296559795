/*
 * Gives objects an identity number, a text form and a class name for log lines and messages.
 * Engine objects identify themselves by instance id; others fall back on a hash of their address.
 */
#include "binding/ObjectIdentity.h"

#include <functional>
#include <typeinfo>

#include "core/TypeName.h"
#include "core/reflection/ClassInfo.h"
#include "engine/object/Component.h"

namespace binding {

int32_t HashCodeOfAddress(const void* address) {
    const uint64_t h = std::hash<const void*>()(address);
    // Folds the upper half into the lower so both affect the result: h = 0x0000000100000002 gives
    // 2 ^ 1 = 3.
    return static_cast<int32_t>(static_cast<uint32_t>(h ^ (h >> 32)));
}

int32_t HashCodeOf(const core::ObjectHandle& object) {
    if (const auto* engineObject = object.As<engine::Object>())
        return engineObject->InstanceId();
    return HashCodeOfAddress(object.Address());
}

int32_t HashCodeOf(const core::Reflected* object) {
    if (!object)
        return 0;
    if (const auto* engineObject = dynamic_cast<const engine::Object*>(object))
        return engineObject->InstanceId();
    // The cast to void yields the start of the complete object, so different interface pointers to
    // one object hash alike.
    return HashCodeOfAddress(dynamic_cast<const void*>(object));
}

std::string DescribeObject(const core::Reflected* object) {
    if (!object)
        return "null";
    // A plain object that is still being built has no shared owner yet: describe it by class.
    if (const auto* plain = dynamic_cast<const core::PlainObject*>(object);
        plain && plain->weak_from_this().expired())
        return plain->ToString();
    try {
        // HandleOf throws for an object that is neither an engine object nor a plain one; its C++
        // class name is used then.
        return HandleOf(object).ToString();
    } catch (const std::logic_error&) {
        return core::detail::Demangle(typeid(*object).name());
    }
}

std::string ClassNameOf(const core::ObjectHandle& object) {
    if (!object)
        return "null";
    // A component's own type name takes precedence over its reflected class name.
    if (const auto* component = object.As<engine::Component>())
        return component->TypeName();
    if (const core::ClassInfo* info = object.Class())
        return info->Name();
    return core::detail::Demangle(object.Type().name());
}

const engine::Object* LogContextOf(const core::ObjectHandle& object) {
    return object.As<engine::Object>();
}

}  // namespace binding
