#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "binding/IBinding.h"
#include "binding/ObjectIdentity.h"
#include "binding/views/ChangeFollowers.h"
#include "binding/views/CollectionView.h"
#include "binding/views/IViewFactory.h"
#include "binding/views/Sequence.h"
#include "binding/views/ViewMap.h"
#include "core/TypeName.h"
#include "core/reflection/ObjectHandle.h"
#include "core/reflection/Reflected.h"

namespace binding {

// Keeps one item view per distinct element of a collection (an IValueList, or a
// dictionary's entries) that a property of the data context's source holds: each view is
// made by the factory and gets its element as the source of the data context on its root.
// It follows the collection's changes and the property itself, and releases a view with
// the last occurrence of its element. Elements compare as core::Values (objects by
// identity). An optional CollectionView filters and orders the views.
//
// Set-up and consistency errors are logged and skipped. The factory and the views are
// held weakly; the callbacks it subscribes hold it weakly and are removed when unbound.
// Keep it in a shared pointer.
class CollectionBinding : public core::PlainObject, public IBinding {
public:
    // A null factory logs "factory is null", an empty path "sourcePath is null"; either
    // leaves the binding unusable.
    CollectionBinding(std::string sourcePath, InterfaceRef<IViewFactory> factory);
    CollectionBinding(const CollectionBinding&) = delete;
    CollectionBinding& operator=(const CollectionBinding&) = delete;

    bool IsBound() const override { return itemsSource_.has_value(); }
    void Bind(const core::ObjectHandle& source) override;
    void Unbind() override;

    // Makes the collection view over this binding's views (kept; a second call makes a
    // fresh one).
    std::shared_ptr<CollectionView> CreateCollectionView();
    const std::shared_ptr<CollectionView>& GetCollectionView() const { return collectionView_; }

    const ViewMap& BindingDictionary() const { return *views_; }
    const std::string& SourcePath() const { return sourcePath_; }
    const core::ObjectHandle& Source() const { return source_; }

    // "CollectionBinding (XXXXXXXX)" with the binding's hash code.
    std::string ToString() const override;

private:
    void AddItems(std::span<const core::Value> elements);
    void AddItem(const core::Value& element);
    void RemoveItems(std::span<const core::Value> elements);
    void RemoveItem(const core::Value& element);
    void Reorder(std::span<const core::Value> elements);
    void Clear();
    void ReleaseView(engine::GameObject* view);
    void RefreshView();

    void OnCollectionChanged(core::Reflected* sender, const NotifyCollectionChangedEventArgs& e);
    void OnPropertyChanged(core::Reflected* sender, PropertyName propertyName);
    const engine::Object* Context() const { return LogContextOf(factory_.Handle()); }

    bool usable_ = false;
    core::ObjectHandle source_;
    std::string sourcePath_;
    std::string sourcePropertyName_;
    std::optional<Sequence> itemsSource_;
    InterfaceRef<IViewFactory> factory_;
    std::shared_ptr<CollectionView> collectionView_;
    ViewMapPointer views_;
    // View (by instance id) -> occurrences of its element; made when an element first
    // occurs twice.
    std::optional<std::unordered_map<int32_t, int32_t>> viewReferenceCounts_;

    CollectionChangeFollower collectionFollower_;
    PropertyChangeFollower sourceFollower_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::CollectionBinding, "Vorrel.DataBinding.CollectionBinding");
