#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding/IBinding.h"
#include "binding/ObjectIdentity.h"
#include "binding/collections/IValueList.h"
#include "binding/views/ChangeFollowers.h"
#include "binding/views/IDynamicViewFactory.h"
#include "core/OptionalString.h"
#include "core/TypeName.h"
#include "core/reflection/ObjectHandle.h"
#include "core/reflection/Reflected.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace binding {

// Binds an indexed list (an IValueList: the source itself, or the source's property named
// `sourcePath`) and keeps one view only for each index the factory says is visible; each
// view's data context gets its element as source. Any change of the list rebuilds the
// visible rows; UpdateItems() (after scrolling) drops the rows that left the window and
// makes those that entered it, leaving the others alone.
//
// The factory and the views are held weakly; the callbacks it subscribes hold it weakly
// and are removed when unbound. Keep it in a shared pointer.
class ListDynamicBinding : public core::PlainObject, public IBinding {
public:
    // One visible row.
    class Item {
    public:
        engine::Ref<engine::GameObject> view;
        int index = 0;
    };

    // An empty path: the source itself is the list.
    ListDynamicBinding(core::OptionalString sourcePath, InterfaceRef<IDynamicViewFactory> factory);
    ListDynamicBinding(const ListDynamicBinding&) = delete;
    ListDynamicBinding& operator=(const ListDynamicBinding&) = delete;

    bool IsBound() const override { return itemsSource_ != nullptr; }
    void Bind(const core::ObjectHandle& source) override;
    void Unbind() override;

    void UpdateItems();
    void RefreshView();

    // The bound list's length (0 when unbound).
    int Count() const { return itemsSource_ ? itemsSource_->Count() : 0; }
    bool BindToProperty() const { return sourcePath_.HasValue(); }
    const std::map<int, Item>& BindingDictionary() const { return bindingDictionary_; }

    // "ListDynamicBinding (XXXXXXXX)" with the binding's hash code.
    std::string ToString() const override;

private:
    // The list a value holds, or nullptr.
    static const IValueList* ListOf(const core::ObjectHandle& handle);
    bool Attach(const core::ObjectHandle& list);
    void Detach();
    void Rebuild();
    void CreateVisibleItems();
    void CreateItem(int index);
    void DropItem(Item& item);
    void DropAll();
    void LayOut();
    void OnCollectionChanged(core::Reflected* sender, const NotifyCollectionChangedEventArgs& e);
    void OnPropertyChanged(core::Reflected* sender, PropertyName propertyName);
    // The list the source holds (itself without a path), or an empty handle.
    core::ObjectHandle ReadList(const core::ObjectHandle& source) const;
    const engine::Object* Context() const { return LogContextOf(factory_.Handle()); }

    core::ObjectHandle source_;
    core::OptionalString sourcePath_;
    core::ObjectHandle listHandle_;
    const IValueList* itemsSource_ = nullptr;
    InterfaceRef<IDynamicViewFactory> factory_;
    std::vector<Item> pendingList_;
    std::map<int, Item> bindingDictionary_;

    CollectionChangeFollower collectionFollower_;
    PropertyChangeFollower sourceFollower_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::ListDynamicBinding, "Vorrel.DataBinding.ListDynamicBinding");
