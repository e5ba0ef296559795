/*
 * Keeps one view per element of a collection in step with that collection. Bind resolves the path
 * to an owner object and a sequence, subscribes to both and fills the map of views. After that,
 * collection events edit the map piece by piece, while a change of the property rebuilds it if
 * another collection is found there. Views come from the factory in AddItem and go back through
 * ReleaseView, and a finished update ends with RefreshView, so the filter and order work on the
 * completed map.
 */
#include "binding/views/CollectionBinding.h"

#include <stdexcept>
#include <vector>

#include "binding/BindingUtility.h"
#include "binding/views/ItemView.h"
#include "core/Format.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/system/Log.h"

namespace binding {

namespace {

// Copies the event's items into a vector so the add, remove and reorder steps can take them as a
// span. A null list gives an empty vector, which makes those steps do nothing.
std::vector<core::Value> ItemsOf(const NotifyCollectionChangedEventArgs::Items& items) {
    std::vector<core::Value> elements;
    if (!items)
        return elements;
    elements.reserve(static_cast<size_t>(items->Count()));
    for (int32_t i = 0; i < items->Count(); ++i)
        elements.push_back(items->ItemAt(i));
    return elements;
}

// The class of a property value for messages.
std::string ClassNameOfValue(const core::Value& value) {
    // An object reports its own class; for another kind of value only the held C++ type is known,
    // so its demangled name is used.
    if (value.Kind() == core::ValueKind::Object)
        return ClassNameOf(value.Object());
    return core::detail::Demangle(value.HeldType().name());
}

}  // namespace

CollectionBinding::CollectionBinding(std::string sourcePath, InterfaceRef<IViewFactory> factory)
    : sourcePath_(std::move(sourcePath)),
      factory_(std::move(factory)),
      views_(std::make_shared<ViewMap>()) {
    if (!factory_) {
        engine::Log::Error("factory is null");
        return;
    }
    if (sourcePath_.empty()) {
        engine::Log::Error("sourcePath is null", Context());
        return;
    }
    // Reached only with a factory and a path. After either early return above, usable_ stays false
    // and Bind stops before it resolves anything.
    sourcePropertyName_ = BindingUtility::GetPropertyName(sourcePath_);
    usable_ = true;
}

std::shared_ptr<CollectionView> CollectionBinding::CreateCollectionView() {
    // The map is shared, not copied. This binding edits it in place and never replaces the
    // pointer, so the collection view keeps seeing the current entries.
    collectionView_ = std::make_shared<CollectionView>(views_);
    return collectionView_;
}

void CollectionBinding::Bind(const core::ObjectHandle& source) {
    if (!source) {
        engine::Log::Error("source is null", Context());
        return;
    }
    // The old views and subscriptions go before the new path is resolved, so a Bind that fails
    // below leaves the binding unbound. A null source, rejected above, leaves an existing binding
    // as it was.
    if (IsBound())
        Unbind();
    if (!usable_)
        return;
    core::ObjectHandle owner = BindingUtility::GetBindingObject(source, sourcePath_);
    if (!owner) {
        engine::Log::Error("bindingSource is null", Context());
        return;
    }
    const core::Value collection = BindingUtility::GetPropertyValue(owner, sourcePropertyName_);
    if (collection.IsNull()) {
        engine::Log::Error("Binding failed, collectionObject is null", Context());
        return;
    }
    std::optional<Sequence> sequence = Sequence::Of(collection);
    if (!sequence) {
        engine::Log::Error(
            core::Format("Binding failed, collection source is not IEnumerable "
                         "object. source={0}, sourcePath={1}, collectionSource={2}",
                         source.ToString(), sourcePath_, ClassNameOfValue(collection)),
            Context());
        return;
    }
    // State is stored only after every check has passed, and before the handlers are attached:
    // both return at once while itemsSource_ is empty, and OnPropertyChanged reads source_. What
    // is kept is the owner of the property, which need not be the source passed in.
    source_ = std::move(owner);
    itemsSource_ = std::move(sequence);

    collectionFollower_.Follow(itemsSource_->Handle(), *this,
                               &CollectionBinding::OnCollectionChanged);
    sourceFollower_.Follow(source_, *this, &CollectionBinding::OnPropertyChanged);

    AddItems(itemsSource_->Elements());
    RefreshView();
}

void CollectionBinding::Unbind() {
    if (!IsBound())
        return;
    // The subscriptions end before the views are released, so changes made by release code are not
    // followed. Refreshing after Clear brings the collection view's count to zero and tells its
    // listeners. IsBound stays true until the last line.
    collectionFollower_.Release();
    sourceFollower_.Release();
    Clear();
    RefreshView();
    source_.Reset();
    itemsSource_.reset();
}

void CollectionBinding::AddItems(std::span<const core::Value> elements) {
    for (const core::Value& element : elements)
        AddItem(element);
}

// A repeated element shares the view it already has and only raises a count. Counting starts with
// the first repeat: for A, B, A the third call finds A, seeds A and B with 1 each, then raises A
// to 2.
void CollectionBinding::AddItem(const core::Value& element) {
    if (const auto* shared = views_->Find(element)) {
        if (!viewReferenceCounts_) {
            viewReferenceCounts_.emplace();
            for (const auto& entry : *views_)
                if (const engine::GameObject* view = entry.second.Get())
                    (*viewReferenceCounts_)[view->InstanceId()] = 1;
        }
        if (const engine::GameObject* view = shared->Get())
            ++(*viewReferenceCounts_)[view->InstanceId()];
        return;
    }
    // If no view can be made, the element stays out of the map, so removing it later logs "Unknown
    // item".
    IViewFactory* factory = factory_.Get();
    engine::GameObject* view = factory ? factory->CreateViewItem() : nullptr;
    if (!view)
        return;
    BindItemView(*view, element, Context());
    views_->Add(element, engine::Ref<engine::GameObject>(view));
    // Once counting is on, each new view needs an entry, or RemoveItem would report it as an
    // unknown view and keep it.
    if (viewReferenceCounts_)
        (*viewReferenceCounts_)[view->InstanceId()] = 1;
}

void CollectionBinding::RemoveItems(std::span<const core::Value> elements) {
    for (const core::Value& element : elements)
        RemoveItem(element);
}

void CollectionBinding::RemoveItem(const core::Value& element) {
    const auto* found = views_->Find(element);
    if (!found) {
        engine::Log::Error(core::Format("Unknown item {0}", element.ToString()), Context());
        return;
    }
    engine::GameObject* view = found->Get();
    // Without counts, every element in the map has occurred once, so its view can go straight
    // away.
    if (viewReferenceCounts_ && view) {
        auto count = viewReferenceCounts_->find(view->InstanceId());
        if (count == viewReferenceCounts_->end()) {
            engine::Log::Error(core::Format("Unknown view {0}", view->Name()), Context());
            return;
        }
        // With a count of 2, the first removal leaves 1 and keeps the view and its map entry; the
        // second reaches 0 and falls through to the release.
        if (--count->second >= 1)
            return;
        viewReferenceCounts_->erase(count);
    }
    ReleaseView(view);
    views_->Remove(element);
}

void CollectionBinding::ReleaseView(engine::GameObject* view) {
    if (!view)
        return;  // destroyed by someone else: nothing to give back
    // The data context is cleared before the view is handed back, so a view kept for reuse does
    // not hold on to its old element. If the factory is gone, the view is unbound but not
    // destroyed here.
    UnbindItemView(*view);
    if (IViewFactory* factory = factory_.Get())
        factory->ReleaseViewItem(*view);
}

// Gives the views sibling positions 0, 1, 2 and so on in the order of the elements. An unknown
// element uses up no position: for A, X, B with X unknown, A gets 0 and B gets 1. A repeated
// element moves its single view each time, so its last occurrence decides.
void CollectionBinding::Reorder(std::span<const core::Value> elements) {
    int32_t position = 0;
    for (const core::Value& element : elements) {
        const auto* view = views_->Find(element);
        if (!view) {
            engine::Log::Error(core::Format("Unknown item {0}", element.ToString()), Context());
            continue;
        }
        if (engine::GameObject* object = view->Get())
            object->GetTransform().SetSiblingIndex(position);
        ++position;
    }
}

void CollectionBinding::Clear() {
    // A copy: releasing runs item-view code that must not see the map half emptied.
    std::vector<engine::GameObject*> views;
    for (const auto& entry : *views_)
        views.push_back(entry.second.Get());
    views_->Clear();
    // No counts means one occurrence each, which holds for the emptied map; the next repeat seeds
    // them afresh.
    viewReferenceCounts_.reset();
    for (engine::GameObject* view : views)
        ReleaseView(view);
}

void CollectionBinding::RefreshView() {
    if (collectionView_)
        collectionView_->Refresh();
}

void CollectionBinding::OnCollectionChanged(core::Reflected*,
                                            const NotifyCollectionChangedEventArgs& e) {
    if (!IsBound())
        return;  // unbound during the dispatch that is calling us
    switch (e.Action()) {
        case NotifyCollectionChangedAction::Add:
            AddItems(ItemsOf(e.NewItems()));
            break;
        case NotifyCollectionChangedAction::Remove:
            RemoveItems(ItemsOf(e.OldItems()));
            break;
        case NotifyCollectionChangedAction::Replace:
            // Old items go first, so an element that occurs once and is in both lists loses its
            // view and gets a newly requested one. The full reorder then puts the new views at
            // their elements' places.
            RemoveItems(ItemsOf(e.OldItems()));
            AddItems(ItemsOf(e.NewItems()));
            Reorder(itemsSource_->Elements());
            break;
        case NotifyCollectionChangedAction::Move:
            Reorder(ItemsOf(e.NewItems()));
            break;
        case NotifyCollectionChangedAction::Reset:
            Clear();
            break;
        default:
            throw std::invalid_argument("Unhandled action " + engine::EnumToString(e.Action()));
    }
    RefreshView();
}

void CollectionBinding::OnPropertyChanged(core::Reflected* sender, PropertyName propertyName) {
    if (!IsBound())
        return;
    if (sender != sourceFollower_.Sender()) {
        engine::Log::Warning(
            core::Format("Invalid sender {0}:{1}", DescribeObject(sender), HashCodeOf(sender)),
            Context());
        return;
    }
    // A change without a property name may concern any property, so it is handled like a change of
    // the collection property.
    if (!propertyName.IsNone() && !propertyName.Is(sourcePropertyName_))
        return;
    const core::Value collection = BindingUtility::GetPropertyValue(source_, sourcePropertyName_);
    if (collection.IsNull()) {
        engine::Log::Error("OnPropertyChanged failed, collectionObject is null", Context());
        return;
    }
    std::optional<Sequence> sequence = Sequence::Of(collection);
    if (!sequence) {
        engine::Log::Error("OnPropertyChanged failed, collectionObject is not IEnumerable",
                           Context());
        return;
    }
    // Another collection means a new subscription and a full rebuild. The same collection with a
    // notifier is already kept up to date by OnCollectionChanged and needs only the refresh.
    // Without a notifier its contents may have changed unannounced, so the views are rebuilt from
    // its elements.
    if (*sequence != *itemsSource_) {
        collectionFollower_.Release();
        Clear();
        itemsSource_ = std::move(sequence);
        collectionFollower_.Follow(itemsSource_->Handle(), *this,
                                   &CollectionBinding::OnCollectionChanged);
        AddItems(itemsSource_->Elements());
    } else if (!itemsSource_->Notifier()) {
        Clear();
        AddItems(itemsSource_->Elements());
    }
    RefreshView();
}

std::string CollectionBinding::ToString() const {
    // The cast to void yields the address of the complete object, so the hash does not depend on
    // which base the call came through.
    return core::Format("CollectionBinding ({0:X8})",
                        HashCodeOfAddress(dynamic_cast<const void*>(this)));
}

}  // namespace binding
