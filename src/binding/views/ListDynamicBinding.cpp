/*
 * Turns the elements of one list into views for the indices a factory reports. Bind resolves the
 * list, attaches to it, follows the source when a path is set, and rebuilds; the collection and
 * property callbacks later lead back to Rebuild. Attach and Detach set and clear listHandle_,
 * itemsSource_ and the collection follower together, and a non-null itemsSource_ is what counts as
 * bound. bindingDictionary_ maps each list index to its row, and rows go through CreateItem and
 * DropItem so that views are bound and unbound in pairs.
 */
#include "binding/views/ListDynamicBinding.h"

#include <algorithm>
#include <stdexcept>

#include "binding/BindingUtility.h"
#include "binding/views/ItemView.h"
#include "core/Format.h"
#include "engine/system/Log.h"

namespace binding {

ListDynamicBinding::ListDynamicBinding(core::OptionalString sourcePath,
                                       InterfaceRef<IDynamicViewFactory> factory)
    : sourcePath_(std::move(sourcePath)), factory_(std::move(factory)) {}

const IValueList* ListDynamicBinding::ListOf(const core::ObjectHandle& handle) {
    return handle.As<IValueList>();
}

// A property value that is not an object gives an empty handle, so callers have one failure case
// to test: ListOf finding no list.
core::ObjectHandle ListDynamicBinding::ReadList(const core::ObjectHandle& source) const {
    if (!sourcePath_.HasValue())
        return source;
    const core::Value value = BindingUtility::GetPropertyValue(source, sourcePath_.Value());
    return value.Kind() == core::ValueKind::Object ? value.Object() : core::ObjectHandle();
}

void ListDynamicBinding::Bind(const core::ObjectHandle& source) {
    if (source_)
        Unbind();
    const core::ObjectHandle list = source ? ReadList(source) : core::ObjectHandle();
    // Checked before source_ is set: a source without a list leaves the binding unbound and
    // following nothing, so a later change of the property does not bind it.
    if (!ListOf(list)) {
        engine::Log::Error(
            core::Format("Source {0} is not IList object.", (list ? list : source).ToString()),
            Context());
        return;
    }
    source_ = source;
    Attach(list);
    if (sourcePath_.HasValue())
        sourceFollower_.Follow(source_, *this, &ListDynamicBinding::OnPropertyChanged);
    Rebuild();
}

void ListDynamicBinding::Unbind() {
    // Also after the followed property lost its list: the source is still followed then.
    if (!source_ && !IsBound())
        return;
    // Notifications stop before the rows are dropped, so a list change raised meanwhile cannot
    // start a rebuild. source_ goes last.
    Detach();
    sourceFollower_.Release();
    DropAll();
    LayOut();
    source_.Reset();
}

bool ListDynamicBinding::Attach(const core::ObjectHandle& list) {
    itemsSource_ = ListOf(list);
    if (!itemsSource_)
        return false;
    listHandle_ = list;
    collectionFollower_.Follow(list, *this, &ListDynamicBinding::OnCollectionChanged);
    return true;
}

void ListDynamicBinding::Detach() {
    collectionFollower_.Release();
    listHandle_.Reset();
    itemsSource_ = nullptr;
}

void ListDynamicBinding::Rebuild() {
    DropAll();
    CreateVisibleItems();
    LayOut();
}

void ListDynamicBinding::CreateVisibleItems() {
    IDynamicViewFactory* factory = factory_.Get();
    if (!factory || !itemsSource_)
        return;
    const std::vector<int> indices = factory->GetDynamicList();
    for (int index : indices)
        CreateItem(index);
}

// Indices outside the list are skipped, so the factory may report a window larger than the list:
// with 3 elements and indices 0 to 4, only rows 0, 1 and 2 are made.
void ListDynamicBinding::CreateItem(int index) {
    IDynamicViewFactory* factory = factory_.Get();
    if (!factory || !itemsSource_ || index < 0 || index >= itemsSource_->Count())
        return;
    engine::GameObject* view = factory->CreateViewItem();
    if (!view)
        return;
    BindItemView(*view, itemsSource_->ItemAt(index), Context());
    bindingDictionary_[index] = Item{engine::Ref<engine::GameObject>(view), index};
}

// The data is unbound before the view goes back to the factory, which may hand it out again for
// another element. If the factory is gone, the view is still unbound but not released.
void ListDynamicBinding::DropItem(Item& item) {
    engine::GameObject* view = item.view.Get();
    if (!view)
        return;  // destroyed by someone else
    UnbindItemView(*view);
    if (IDynamicViewFactory* factory = factory_.Get())
        factory->ReleaseViewItem(*view);
}

void ListDynamicBinding::DropAll() {
    std::map<int, Item> items;
    // The map is emptied first, so code that runs while a view is released sees no rows instead of
    // half-dropped ones.
    items.swap(bindingDictionary_);
    for (auto& entry : items)
        DropItem(entry.second);
}

void ListDynamicBinding::LayOut() {
    if (IDynamicViewFactory* factory = factory_.Get())
        factory->RefreshView();
}

void ListDynamicBinding::RefreshView() {
    LayOut();
}

// With rows 0 to 4 bound and the factory now reporting 2 to 6, rows 0 and 1 are dropped, 2 to 4
// keep their views, and 5 and 6 are made. The binary search needs the factory's indices in
// ascending order.
void ListDynamicBinding::UpdateItems() {
    IDynamicViewFactory* factory = factory_.Get();
    if (!IsBound() || !factory)
        return;
    const std::vector<int> indices = factory->GetDynamicList();
    for (auto& entry : bindingDictionary_)
        if (!std::binary_search(indices.begin(), indices.end(), entry.first))
            pendingList_.push_back(entry.second);
    // Leaving rows are collected first because erasing from the map inside the loop over it would
    // invalidate the iterator. They are dropped before new rows are made, so the factory can reuse
    // their views.
    for (Item& item : pendingList_) {
        bindingDictionary_.erase(item.index);
        DropItem(item);
    }
    pendingList_.clear();
    for (int index : indices)
        if (!bindingDictionary_.contains(index))
            CreateItem(index);
}

void ListDynamicBinding::OnCollectionChanged(core::Reflected*,
                                             const NotifyCollectionChangedEventArgs& e) {
    if (!IsBound())
        return;  // unbound during the dispatch that is calling us
    switch (e.Action()) {
        case NotifyCollectionChangedAction::Add:
        case NotifyCollectionChangedAction::Remove:
        case NotifyCollectionChangedAction::Replace:
        case NotifyCollectionChangedAction::Move:
        case NotifyCollectionChangedAction::Reset:
            Rebuild();
            break;
        default:
            throw std::invalid_argument("Unhandled action " + engine::EnumToString(e.Action()));
    }
}

void ListDynamicBinding::OnPropertyChanged(core::Reflected* sender, PropertyName propertyName) {
    if (!sourcePath_.HasValue()) {
        engine::Log::Warning("Invalid event handler", Context());
        return;
    }
    if (!source_)
        return;  // unbound during the dispatch that is calling us
    if (sender != sourceFollower_.Sender()) {
        engine::Log::Warning(
            core::Format("Invalid sender {0}:{1}", DescribeObject(sender), HashCodeOf(sender)),
            Context());
        return;
    }
    // A notification without a name may concern any property, so it is handled like one that names
    // the path.
    if (!propertyName.IsNone() && !propertyName.Is(sourcePath_.Value()))
        return;
    const core::ObjectHandle list = ReadList(source_);
    // The same list announced again keeps its rows; changes inside it arrive through
    // OnCollectionChanged.
    if (itemsSource_ && list == listHandle_)
        return;
    // The old list is let go even when the new value is no list. The factory is then refreshed
    // with no rows, while source_ stays followed so that a later list can attach.
    Detach();
    DropAll();
    LayOut();
    if (Attach(list))
        Rebuild();
}

std::string ListDynamicBinding::ToString() const {
    // Casting to const void* gives the address of the complete object, so the hash is the same
    // whichever base the binding is reached through.
    return core::Format("ListDynamicBinding ({0:X8})",
                        HashCodeOfAddress(dynamic_cast<const void*>(this)));
}

}  // namespace binding
