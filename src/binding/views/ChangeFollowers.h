#pragma once

#include <memory>

#include "binding/INotifyPropertyChanged.h"
#include "binding/collections/INotifyCollectionChanged.h"
#include "core/reflection/ObjectHandle.h"
#include "core/reflection/Reflected.h"

namespace binding {

namespace detail {

// One subscription of a plain-object owner (a list binding) to the notifications of one
// object: the callback holds the owner weakly, and Release() or the destructor removes it
// (unless the object is gone, taking its subscriber list with it).
template <class Notifier, class Handler>
class ChangeFollower {
public:
    ChangeFollower() = default;
    ChangeFollower(const ChangeFollower&) = delete;
    ChangeFollower& operator=(const ChangeFollower&) = delete;
    ~ChangeFollower() { Release(); }

    // Follows the object when it announces changes (and returns whether it does); the
    // owner's `method` receives them.
    template <class Owner, class... Args>
    bool Follow(const core::ObjectHandle& object, Owner& owner, void (Owner::*method)(Args...)) {
        Release();
        if (!(notifier_ = object.As<Notifier>()))
            return false;
        object_ = object;
        sender_ = object.As<core::Reflected>();
        std::weak_ptr<core::PlainObject> weak = owner.weak_from_this();
        handler_ = Handler([weak, method](Args... args) {
            if (auto locked = weak.lock())
                (static_cast<Owner*>(locked.get())->*method)(args...);
        });
        Add(handler_);
        return true;
    }

    void Release() {
        if (notifier_ && object_)
            Remove(handler_);
        notifier_ = nullptr;
        sender_ = nullptr;
        handler_ = nullptr;
        object_.Reset();
    }

    // The followed object as its notifications name their sender.
    const core::Reflected* Sender() const { return sender_; }

private:
    void Add(const Handler& handler) {
        if constexpr (std::is_same_v<Notifier, INotifyPropertyChanged>)
            notifier_->AddPropertyChanged(handler);
        else
            notifier_->AddCollectionChanged(handler);
    }
    void Remove(const Handler& handler) {
        if constexpr (std::is_same_v<Notifier, INotifyPropertyChanged>)
            notifier_->RemovePropertyChanged(handler);
        else
            notifier_->RemoveCollectionChanged(handler);
    }

    Notifier* notifier_ = nullptr;
    core::ObjectHandle object_;
    const core::Reflected* sender_ = nullptr;
    Handler handler_;
};

}  // namespace detail

using PropertyChangeFollower =
    detail::ChangeFollower<INotifyPropertyChanged, PropertyChangedHandler>;
using CollectionChangeFollower =
    detail::ChangeFollower<INotifyCollectionChanged, CollectionChangedHandler>;

}  // namespace binding
