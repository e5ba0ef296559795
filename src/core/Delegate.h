#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/object/Object.h"

namespace core {

// A callback with an identity, so that a subscriber can unsubscribe with a freshly made
// value equal to the one it subscribed:
//   - made from an owner and a member function: equal when owner and method are equal;
//   - made from a free function: equal when the function is the same;
//   - made from a lambda or other callable: equal only to itself and its copies.
// A delegate whose owner is an engine object or a DelegateOwner knows when that owner is
// destroyed (Alive() turns false), so lists of delegates can skip it instead of calling freed
// memory; and it never equals a delegate of a later owner that happens to get the same address.

// Base of plain (non-engine) classes whose methods are subscribed to events: delegates made
// from it know when it is destroyed, so lists skip them and drop them, as they do for engine
// objects. A copy is an owner of its own.
class DelegateOwner {
public:
    DelegateOwner() = default;
    DelegateOwner(const DelegateOwner&) {}
    DelegateOwner& operator=(const DelegateOwner&) { return *this; }

    std::shared_ptr<engine::LifeBlock> lifeBlock() const { return life_; }

protected:
    ~DelegateOwner() { life_->alive = false; }

private:
    std::shared_ptr<engine::LifeBlock> life_ = std::make_shared<engine::LifeBlock>();
};

namespace detail {

// The immutable target shared by a delegate and its copies.
class DelegateTarget {
public:
    virtual ~DelegateTarget() = default;
    virtual bool SameAs(const DelegateTarget& other) const = 0;
    virtual std::size_t Hash() const = 0;
    virtual bool Alive() const { return true; }
};

template <class R, class... Args>
class CallableTarget : public DelegateTarget {
public:
    virtual R Invoke(Args... args) const = 0;
};

// The class a member function belongs to, and whether it may be called on a const owner.
template <class M>
struct MethodTraits {
    static constexpr bool isMethod = false;
};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...)> {
    static constexpr bool isMethod = true;
    using Owner = C;
};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const> {
    static constexpr bool isMethod = true;
    using Owner = const C;
};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) noexcept> {
    static constexpr bool isMethod = true;
    using Owner = C;
};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const noexcept> {
    static constexpr bool isMethod = true;
    using Owner = const C;
};

template <class M>
using MethodOwner = typename MethodTraits<M>::Owner;

// A member function that can be called on an O with Args and give an R.
template <class M, class O, class R, class... Args>
concept MethodCallableAs = MethodTraits<M>::isMethod && std::is_invocable_r_v<R, M, O*, Args...>;

// An owner that can tell when it is destroyed: an engine object or a DelegateOwner.
template <class O>
concept TracksLife = requires(const O& owner) {
    { owner.lifeBlock() } -> std::same_as<std::shared_ptr<engine::LifeBlock>>;
};

// A function or callable object (not another delegate) callable with Args giving an R.
template <class F, class Base, class R, class... Args>
concept CallableAs = !std::is_base_of_v<Base, std::remove_cvref_t<F>> &&
                     std::is_invocable_r_v<R, std::decay_t<F>&, Args...>;

inline std::size_t CombineHash(std::size_t a, std::size_t b) {
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

// Owner and method. The owner is kept as the method's own class, so a handler made from a
// derived-class pointer equals one made from a base-class pointer to the same object.
template <class M, class R, class... Args>
class MemberTarget final : public CallableTarget<R, Args...> {
public:
    using Owner = MethodOwner<M>;

    MemberTarget(Owner* owner, M method) : owner_(owner), method_(method) {
        if constexpr (TracksLife<Owner>)
            life_ = owner->lifeBlock();
    }

    R Invoke(Args... args) const override {
        return static_cast<R>(std::invoke(method_, owner_, std::forward<Args>(args)...));
    }
    bool SameAs(const DelegateTarget& other) const override {
        auto* o = dynamic_cast<const MemberTarget*>(&other);
        // The liveness block tells owners apart that lived at one address one after another.
        return o && o->owner_ == owner_ && o->method_ == method_ && o->life_ == life_;
    }
    std::size_t Hash() const override {
        // Member pointers have no portable hash; the owner and the method's type suffice.
        return CombineHash(CombineHash(std::hash<const void*>()(owner_), typeid(M).hash_code()),
                           std::hash<const void*>()(life_.get()));
    }
    bool Alive() const override { return !life_ || life_->alive; }

private:
    Owner* owner_;
    M method_;
    std::shared_ptr<engine::LifeBlock> life_;  // set when the owner is an engine object
};

template <class F, class R, class... Args>
class FunctionTarget final : public CallableTarget<R, Args...> {
public:
    explicit FunctionTarget(F function) : function_(function) {}

    R Invoke(Args... args) const override {
        return static_cast<R>(function_(std::forward<Args>(args)...));
    }
    bool SameAs(const DelegateTarget& other) const override {
        auto* o = dynamic_cast<const FunctionTarget*>(&other);
        return o && o->function_ == function_;
    }
    std::size_t Hash() const override {
        return CombineHash(typeid(F).hash_code(),
                           std::hash<const void*>()(reinterpret_cast<const void*>(function_)));
    }

private:
    F function_;
};

// A lambda or other callable object: its identity is the shared target itself.
template <class F, class R, class... Args>
class ObjectTarget final : public CallableTarget<R, Args...> {
public:
    template <class G>
    explicit ObjectTarget(G&& function) : function_(std::forward<G>(function)) {}

    R Invoke(Args... args) const override {
        return static_cast<R>(std::invoke(function_, std::forward<Args>(args)...));
    }
    bool SameAs(const DelegateTarget& other) const override { return this == &other; }
    std::size_t Hash() const override { return std::hash<const void*>()(this); }

private:
    mutable F function_;
};

}  // namespace detail

// The part of a delegate that does not depend on its signature: identity, hash, liveness.
// Delegates of different signatures never compare equal.
class DelegateBase {
public:
    explicit operator bool() const { return static_cast<bool>(target_); }
    // False for an empty delegate and for one whose owner object has been destroyed.
    bool Alive() const { return target_ && target_->Alive(); }

    std::size_t Hash() const { return target_ ? target_->Hash() : 0; }

    friend bool operator==(const DelegateBase& a, const DelegateBase& b) {
        if (!a.target_ || !b.target_)
            return !a.target_ && !b.target_;
        return a.target_ == b.target_ || a.target_->SameAs(*b.target_);
    }

protected:
    DelegateBase() = default;
    explicit DelegateBase(std::shared_ptr<const detail::DelegateTarget> target)
        : target_(std::move(target)) {}

    std::shared_ptr<const detail::DelegateTarget> target_;
};

struct DelegateHash {
    std::size_t operator()(const DelegateBase& d) const { return d.Hash(); }
};

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> : public DelegateBase {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // From an owner and one of its member functions; a null owner is a programming error.
    template <class O, detail::MethodCallableAs<O, R, Args...> M>
    Delegate(O* owner, M method) : DelegateBase(MakeMember(owner, method)) {}

    // From a free function (a null pointer gives an empty delegate) or a callable object.
    template <detail::CallableAs<DelegateBase, R, Args...> F>
    Delegate(F&& function) : DelegateBase(MakeCallable(std::forward<F>(function))) {}

    // Calls the target. An empty delegate throws std::bad_function_call; one whose owner
    // was destroyed throws std::logic_error.
    R operator()(Args... args) const {
        if (!target_)
            throw std::bad_function_call();
        if (!target_->Alive())
            throw std::logic_error("Called a delegate whose owner was destroyed");
        return static_cast<const Callable&>(*target_).Invoke(std::forward<Args>(args)...);
    }

private:
    using Callable = detail::CallableTarget<R, Args...>;

    template <class O, class M>
    static std::shared_ptr<const detail::DelegateTarget> MakeMember(O* owner, M method) {
        if (!owner)
            throw std::invalid_argument("A member delegate needs an owner");
        if (!method)
            throw std::invalid_argument("A member delegate needs a method");
        return std::make_shared<const detail::MemberTarget<M, R, Args...>>(owner, method);
    }

    template <class F>
    static std::shared_ptr<const detail::DelegateTarget> MakeCallable(F&& function) {
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> && std::is_function_v<std::remove_pointer_t<D>>) {
            const D pointer = function;
            if constexpr (std::is_pointer_v<std::remove_reference_t<F>>) {
                if (!pointer)
                    return nullptr;
            }
            return std::make_shared<const detail::FunctionTarget<D, R, Args...>>(pointer);
        } else {
            return std::make_shared<const detail::ObjectTarget<D, R, Args...>>(
                std::forward<F>(function));
        }
    }
};

}  // namespace core

template <class Signature>
struct std::hash<core::Delegate<Signature>> {
    std::size_t operator()(const core::Delegate<Signature>& d) const { return d.Hash(); }
};
