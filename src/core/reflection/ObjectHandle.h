#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "core/reflection/ClassDeclarationTraits.h"
#include "core/reflection/Reflected.h"
#include "engine/object/Object.h"

namespace core {

class ClassInfo;

// A handle to an object that bindings, paths and boxed values can reach. Three kinds:
//   - an engine object (component, asset): weak, it tests as dead once the object is
//     destroyed, like engine::Ref;
//   - a plain reference object (derives from core::Reflected): shared, it keeps the object
//     alive;
//   - any other class (records, structs): shared, seen as exactly its own type and the
//     bases its class declaration names.
// Two handles are equal when they reach the same live object, or when both reach nothing.
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(std::nullptr_t) {}

    template <class T>
    ObjectHandle(std::shared_ptr<T> object) {
        if (object)
            InitShared(std::move(object));
    }

    // An engine object by weak handle; a plain object through the shared pointer that owns
    // it (throws std::logic_error when none does: keep plain objects in shared pointers).
    template <class T>
    ObjectHandle(T* object) {
        if (object)
            InitRaw(object);
    }

    template <class T>
    ObjectHandle(const engine::Ref<T>& object) : ObjectHandle(object.Get()) {}

    bool Alive() const {
        switch (kind_) {
            case Kind::None:
                return false;
            case Kind::Engine:
                return life_ && life_->alive;
            default:
                return true;
        }
    }
    explicit operator bool() const { return Alive(); }
    void Reset() { *this = ObjectHandle(); }

    // The object as a U, or nullptr when it is dead or is no U.
    template <class U>
    U* As() const {
        if (!Alive())
            return nullptr;
        if (kind_ == Kind::Engine)
            return CastRoot<U>(static_cast<engine::Object*>(ptr_));
        if (kind_ == Kind::Plain)
            return CastRoot<U>(static_cast<Reflected*>(ptr_));
        return static_cast<U*>(CastExact(typeid(U)));
    }

    // A shared pointer to the object as a U (sharing the handle's ownership); empty for
    // engine objects, which no one but their scene owns.
    template <class U>
    std::shared_ptr<U> AsShared() const {
        U* p = kind_ == Kind::Engine ? nullptr : As<U>();
        return p ? std::shared_ptr<U>(keep_, p) : nullptr;
    }

    // The address of the whole object: the same for every handle to one object.
    const void* Address() const { return Alive() ? address_ : nullptr; }

    // The object's run-time class (its most-derived type where the class is polymorphic).
    const std::type_info& Type() const { return *dynamicType_; }

    // The registered description of the object's class: its own declaration when it has
    // one, else that of the type the handle was made from; nullptr when neither declared
    // any property.
    const ClassInfo* Class() const;

    bool IsEngineObject() const { return kind_ == Kind::Engine; }

    // The text form: an engine object's name and type, a plain object's ToString, else
    // the class's name; "null" for no object.
    std::string ToString() const;

    friend bool operator==(const ObjectHandle& a, const ObjectHandle& b) {
        return a.Address() == b.Address();
    }

private:
    enum class Kind : unsigned char { None, Engine, Plain, Exact };

    template <class U, class Root>
    static U* CastRoot(Root* root) {
        if constexpr (std::is_same_v<U, Root>)
            return root;
        else
            return dynamic_cast<U*>(root);
    }

    template <class T>
    void InitShared(std::shared_ptr<T> object) {
        using Bare = std::remove_cv_t<T>;
        Bare* p = const_cast<Bare*>(object.get());
        if constexpr (std::is_base_of_v<engine::Object, Bare>) {
            InitRaw(p);  // the scene or asset cache owns engine objects
        } else {
            SetStatic<Bare>(p);
            keep_ = std::shared_ptr<void>(object, static_cast<void*>(p));
        }
    }

    template <class T>
    void InitRaw(T* object) {
        using Bare = std::remove_cv_t<T>;
        Bare* p = const_cast<Bare*>(object);
        if constexpr (std::is_base_of_v<engine::Object, Bare>) {
            SetStatic<Bare>(p);
            life_ = p->lifeBlock();
        } else if constexpr (std::is_base_of_v<PlainObject, Bare>) {
            auto owner = static_cast<PlainObject*>(p)->weak_from_this().lock();
            if (!owner)
                throw std::logic_error(
                    "A plain object reached by handle must be owned by a "
                    "shared pointer");
            SetStatic<Bare>(p);
            keep_ = std::shared_ptr<void>(owner, static_cast<void*>(p));
        } else {
            static_assert(
                std::is_base_of_v<engine::Object, Bare> || std::is_base_of_v<PlainObject, Bare>,
                "a handle made from a raw pointer needs an engine object or a "
                "core::PlainObject; pass a shared pointer for other classes");
        }
    }

    template <class T>
    void SetStatic(T* p) {
        staticType_ = &typeid(T);
        EnsureClassDeclared<T>();
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            kind_ = Kind::Engine;
            ptr_ = static_cast<engine::Object*>(p);
        } else if constexpr (std::is_base_of_v<Reflected, T>) {
            kind_ = Kind::Plain;
            ptr_ = static_cast<Reflected*>(p);
        } else {
            kind_ = Kind::Exact;
            ptr_ = p;
        }
        if constexpr (std::is_polymorphic_v<T>) {
            dynamicType_ = &typeid(*p);
            address_ = dynamic_cast<const void*>(p);
        } else {
            dynamicType_ = &typeid(T);
            address_ = p;
        }
    }

    void* CastExact(const std::type_info& target) const;

    Kind kind_ = Kind::None;
    void* ptr_ = nullptr;            // engine::Object*, Reflected* or the T* itself
    const void* address_ = nullptr;  // the whole object
    const std::type_info* staticType_ = &typeid(void);
    const std::type_info* dynamicType_ = &typeid(void);
    std::shared_ptr<void> keep_;               // plain and other objects
    std::shared_ptr<engine::LifeBlock> life_;  // engine objects
};

}  // namespace core
