/*
 * Finds the class description behind a handle, casts objects of the exact kind and makes the text
 * form, going by the handle's stored types and the class registry.
 */
#include "core/reflection/ObjectHandle.h"

#include "core/TypeName.h"
#include "core/reflection/ClassInfo.h"

namespace core {

const ClassInfo* ObjectHandle::Class() const {
    if (!Alive())
        return nullptr;
    // Asked first because a reflected class can name its own description, which may be declared by
    // this very call.
    if (const Reflected* reflected = As<Reflected>())
        if (const ClassInfo* info = reflected->ReflectedClass())
            return info;
    const ClassRegistry& registry = ClassRegistry::Instance();
    if (const ClassInfo* info = registry.Find(*dynamicType_))
        return info;
    return registry.Find(*staticType_);
}

void* ObjectHandle::CastExact(const std::type_info& target) const {
    if (target == *staticType_)
        return ptr_;
    // The walk starts from the static type, since ptr_ was stored as that type and its upcasts
    // expect it.
    const ClassInfo* info = ClassRegistry::Instance().Find(*staticType_);
    return info ? info->CastToBase(ptr_, target) : nullptr;
}

std::string ObjectHandle::ToString() const {
    if (!Alive())
        return "null";
    const ClassInfo* info = Class();
    const std::string typeName = info ? info->Name() : detail::Demangle(dynamicType_->name());
    if (kind_ == Kind::Engine)
        return static_cast<engine::Object*>(ptr_)->Name() + " (" + typeName + ")";
    if (const PlainObject* plain = As<PlainObject>())
        return plain->ToString();
    return typeName;
}

}  // namespace core
