#pragma once

#include <utility>

#include "binding/INotifyPropertyChanged.h"
#include "binding/collections/INotifyCollectionChanged.h"
#include "core/Event.h"
#include "core/reflection/Reflected.h"

namespace binding {

// What the observable collections share: their two subscriber lists (copy-on-write, so
// subscribing is safe from any thread) and the IsNotifying switch of collection changes.
// Each collection decides the order it raises the two in.
class ObservableCollectionBase : public core::PlainObject,
                                 public INotifyCollectionChanged,
                                 public INotifyPropertyChanged {
public:
    void AddCollectionChanged(CollectionChangedHandler handler) override {
        collectionChanged_.Add(std::move(handler));
    }
    void RemoveCollectionChanged(const CollectionChangedHandler& handler) override {
        collectionChanged_.Remove(handler);
    }
    void AddPropertyChanged(PropertyChangedHandler handler) override {
        propertyChanged_.Add(std::move(handler));
    }
    void RemovePropertyChanged(const PropertyChangedHandler& handler) override {
        propertyChanged_.Remove(handler);
    }

    bool IsNotifying() const { return isNotifying_; }
    void SetIsNotifying(bool value) { isNotifying_ = value; }

protected:
    ObservableCollectionBase() = default;

    // Whether a collection change would reach anyone now.
    bool Reports() const { return isNotifying_ && !collectionChanged_.Empty(); }
    core::Reflected* Sender() { return static_cast<core::Reflected*>(this); }

    core::Event<core::Reflected*, const NotifyCollectionChangedEventArgs&> collectionChanged_;
    core::Event<core::Reflected*, PropertyName> propertyChanged_;

private:
    bool isNotifying_ = true;
};

}  // namespace binding
