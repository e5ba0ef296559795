/*
 * Looks up properties and methods by name, reads, writes and calls them through handles, and keeps
 * the process-wide table of class descriptions. A description knows its bases by C++ type, so each
 * walk up the hierarchy asks the registry for them and cannot go past a base that has no entry.
 * Reads, writes and calls first turn the handle into a pointer to the declaring class, because the
 * stored callables take a bare void pointer.
 */
#include "core/reflection/ClassInfo.h"

#include <stdexcept>

#include "core/reflection/ObjectHandle.h"
#include "engine/system/Log.h"

namespace core {

namespace {

void* OwnerOf(const ClassInfo& owner, const ObjectHandle& object) {
    if (!object)
        throw std::invalid_argument("Non-static property requires a target.");
    void* self = owner.Cast(object);
    if (!self)
        throw std::invalid_argument("Object does not match target type.");
    return self;
}

}  // namespace

Value PropertyInfo::GetValue(const ObjectHandle& object) const {
    return get_(OwnerOf(*owner_, object));
}

void PropertyInfo::SetValue(const ObjectHandle& object, const Value& value) const {
    // Tested before the object, so a read-only property reports itself even when the handle is
    // dead.
    if (!set_)
        throw std::logic_error("Property " + name_ + " of " + owner_->Name() + " has no setter");
    set_(OwnerOf(*owner_, object), value);
}

void MethodInfo::Invoke(const ObjectHandle& object) const {
    invoke_(OwnerOf(*owner_, object));
}

const PropertyInfo* ClassInfo::FindProperty(std::string_view name) const {
    if (auto it = propertyByName_.find(name); it != propertyByName_.end())
        return it->second;
    const ClassRegistry& registry = ClassRegistry::Instance();
    // Depth first in declared order: with bases A and B, everything A inherits is searched before
    // B.
    for (const Base& base : bases_)
        if (const ClassInfo* info = registry.Find(*base.type))
            if (const PropertyInfo* property = info->FindProperty(name))
                return property;
    return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
    for (const auto& method : methods_)
        if (method->Name() == name)
            return method.get();
    const ClassRegistry& registry = ClassRegistry::Instance();
    for (const Base& base : bases_)
        if (const ClassInfo* info = registry.Find(*base.type))
            if (const MethodInfo* method = info->FindMethod(name))
                return method;
    return nullptr;
}

bool ClassInfo::DerivesFrom(const ClassInfo& other) const {
    // Comparing addresses is enough, since the registry keeps one description per type.
    if (this == &other)
        return true;
    const ClassRegistry& registry = ClassRegistry::Instance();
    for (const Base& base : bases_)
        if (const ClassInfo* info = registry.Find(*base.type))
            if (info->DerivesFrom(other))
                return true;
    return false;
}

void* ClassInfo::CastToBase(void* self, const std::type_info& target) const {
    if (target == *type_)
        return self;
    const ClassRegistry& registry = ClassRegistry::Instance();
    for (const Base& base : bases_) {
        // Adjusted at each step, because a base part can sit at another address within the object
        // and the next description's casters expect a pointer to their own class.
        void* asBase = base.upcast(self);
        if (*base.type == target)
            return asBase;
        if (const ClassInfo* info = registry.Find(*base.type))
            if (void* found = info->CastToBase(asBase, target))
                return found;
    }
    return nullptr;
}

void ClassInfo::AddBase(const std::type_info& base, Caster upcast) {
    bases_.push_back(Base{&base, upcast});
}

void ClassInfo::AddProperty(std::unique_ptr<PropertyInfo> property) {
    // Only this class's own names count, so a property may hide an inherited one.
    if (propertyByName_.contains(property->Name())) {
        engine::Log::Error("Property " + property->Name() + " of " + name_ +
                           " is declared twice; the first declaration stays");
        return;
    }
    propertyByName_.emplace(property->Name(), property.get());
    properties_.push_back(std::move(property));
}

void ClassInfo::AddMethod(std::unique_ptr<MethodInfo> method) {
    // Unlike the property check, this one searches the bases too, so a name from a base added
    // earlier is refused.
    if (FindMethod(method->Name())) {
        engine::Log::Error("Method " + method->Name() + " of " + name_ +
                           " is declared twice; the first declaration stays");
        return;
    }
    methods_.push_back(std::move(method));
}

const PropertyInfo* FindPropertyOf(const ObjectHandle& object, std::string_view name) {
    const ClassInfo* type = object.Class();
    return type ? type->FindProperty(name) : nullptr;
}

ClassRegistry& ClassRegistry::Instance() {
    static ClassRegistry registry;
    return registry;
}

const ClassInfo* ClassRegistry::Find(const std::type_info& type) const {
    std::lock_guard lock(mutex_);
    auto it = classes_.find(type);
    return it == classes_.end() ? nullptr : it->second.get();
}

ClassInfo& ClassRegistry::Declare(const std::type_info& type, std::string_view name,
                                  ClassInfo::HandleCaster fromHandle,
                                  const std::function<void(ClassInfo&)>& declare) {
    // The mutex is recursive because declare may come back here on the same thread to declare a
    // base, or reach Find when it adds a method.
    std::lock_guard lock(mutex_);
    if (auto it = classes_.find(type); it != classes_.end()) {
        engine::Log::Error("Class " + std::string(name) +
                           " is declared twice; the first declaration stays");
        return *it->second;
    }
    auto info = std::make_unique<ClassInfo>(type, name, fromHandle);
    ClassInfo& result = *info;
    // Stored before declare runs, so lookups made meanwhile find this entry; the description lives
    // on the heap, so result stays valid when nested declarations grow the map.
    classes_.emplace(type, std::move(info));
    declare(result);
    return result;
}

}  // namespace core
