#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/reflection/Value.h"

namespace core {

class ClassInfo;

// One property of a class, found by its exact name: how to read it, how to write it (when
// it is writable) and its declared type.
class PropertyInfo {
public:
    using Getter = std::function<Value(const void* owner)>;
    using Setter = std::function<void(void* owner, const Value& value)>;

    PropertyInfo(const ClassInfo& owner, std::string name, const ValueType& type, Getter get,
                 Setter set)
        : owner_(&owner),
          name_(std::move(name)),
          type_(&type),
          get_(std::move(get)),
          set_(std::move(set)) {}

    const std::string& Name() const { return name_; }
    const ValueType& Type() const { return *type_; }
    // The class that declares the property (the object may be of a derived class).
    const ClassInfo& DeclaringClass() const { return *owner_; }
    bool CanWrite() const { return static_cast<bool>(set_); }

    // Reads the property of the object. Throws std::invalid_argument when the object is
    // dead or is not of the declaring class.
    Value GetValue(const ObjectHandle& object) const;
    // Writes it; an empty value stores the type's zero value. Throws std::invalid_argument
    // as GetValue does, std::logic_error for a read-only property, ValueConversionError
    // for a value of another type.
    void SetValue(const ObjectHandle& object, const Value& value) const;

private:
    const ClassInfo* owner_;
    std::string name_;
    const ValueType* type_;
    Getter get_;
    Setter set_;
};

// A method without arguments, called by name.
class MethodInfo {
public:
    MethodInfo(const ClassInfo& owner, std::string name, std::function<void(void*)> invoke)
        : owner_(&owner), name_(std::move(name)), invoke_(std::move(invoke)) {}

    const std::string& Name() const { return name_; }
    void Invoke(const ObjectHandle& object) const;

private:
    const ClassInfo* owner_;
    std::string name_;
    std::function<void(void*)> invoke_;
};

// The bindable description of one class: its properties and methods by name, and the
// classes it inherits them from.
class ClassInfo {
public:
    using Caster = void* (*)(void*);
    // Reaches this class's part of the object behind a handle (nullptr when it has none).
    using HandleCaster = void* (*)(const ObjectHandle&);

    ClassInfo(const std::type_info& type, std::string_view name, HandleCaster fromHandle)
        : type_(&type), name_(name), fromHandle_(fromHandle) {}
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    const std::type_info& Type() const { return *type_; }
    const std::string& Name() const { return name_; }

    // The property of that exact name, declared here or inherited (nearest class first);
    // nullptr when there is none.
    const PropertyInfo* FindProperty(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    // The properties declared by this class itself, in declared order.
    const std::vector<std::unique_ptr<PropertyInfo>>& OwnProperties() const { return properties_; }

    // True when this class is `other` or inherits from it.
    bool DerivesFrom(const ClassInfo& other) const;

    // The object as this class, or nullptr when it is dead or of an unrelated class.
    void* Cast(const ObjectHandle& object) const { return fromHandle_(object); }
    // Walks the declared bases: `self` seen as `target`, or nullptr when no base is it.
    void* CastToBase(void* self, const std::type_info& target) const;

    // Declaration (ClassBuilder).
    void AddBase(const std::type_info& base, Caster upcast);
    void AddProperty(std::unique_ptr<PropertyInfo> property);
    void AddMethod(std::unique_ptr<MethodInfo> method);

private:
    struct Base {
        const std::type_info* type;
        Caster upcast;
    };

    const std::type_info* type_;
    std::string name_;
    HandleCaster fromHandle_;
    std::vector<Base> bases_;
    std::vector<std::unique_ptr<PropertyInfo>> properties_;
    std::map<std::string, const PropertyInfo*, std::less<>> propertyByName_;
    std::vector<std::unique_ptr<MethodInfo>> methods_;
};

// The property of that exact name on the object's run-time class (Class()); nullptr when
// the object is dead, its class declared nothing, or it has no such property.
const PropertyInfo* FindPropertyOf(const ObjectHandle& object, std::string_view name);

// Every class description of the process, by C++ type. Declarations are made once and
// never change, so they outlive engine resets.
class ClassRegistry {
public:
    static ClassRegistry& Instance();

    // The class of that type, or nullptr when it declared nothing.
    const ClassInfo* Find(const std::type_info& type) const;

    // Makes the class and lets `declare` fill it, unless the type was declared before: a
    // second declaration is logged as an error and ignored. Returns the class.
    ClassInfo& Declare(const std::type_info& type, std::string_view name,
                       ClassInfo::HandleCaster fromHandle,
                       const std::function<void(ClassInfo&)>& declare);

private:
    mutable std::recursive_mutex mutex_;
    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> classes_;
};

}  // namespace core
