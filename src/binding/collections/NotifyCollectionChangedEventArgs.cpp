/*
 * Builds change records, with one constructor for each shape of change: no items, one item, a
 * list, or a new and old pair. Each constructor checks that the action fits its shape and throws
 * std::invalid_argument otherwise, so no mismatched record comes into being. Added items go to
 * newItems_ and removed ones to oldItems_.
 */
#include "binding/collections/NotifyCollectionChangedEventArgs.h"

#include <stdexcept>
#include <string>

namespace binding {

namespace {

[[noreturn]] void ThrowUnhandled(NotifyCollectionChangedAction action) {
    throw std::invalid_argument("Unhandled action " + engine::EnumToString(action));
}

// Wraps a single item in a list of one, so receivers read single and multiple changes the same
// way.
std::shared_ptr<const IValueList> ListOf(core::Value item) {
    return std::make_shared<const ValueList>(std::vector<core::Value>{std::move(item)});
}

}  // namespace

NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(
    NotifyCollectionChangedAction action)
    : action_(action) {
    // Reset carries no items, so neither list is filled.
    if (action != NotifyCollectionChangedAction::Reset)
        throw std::invalid_argument("Only support Reset");
}

NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(
    NotifyCollectionChangedAction action, core::Value item)
    : action_(action) {
    switch (action) {
        case NotifyCollectionChangedAction::Add:
            newItems_ = ListOf(std::move(item));
            break;
        case NotifyCollectionChangedAction::Remove:
            oldItems_ = ListOf(std::move(item));
            break;
        // Move, Replace and Reset are refused for a lone item.
        default:
            ThrowUnhandled(action);
    }
}

NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(
    NotifyCollectionChangedAction action, Items items)
    : action_(action) {
    switch (action) {
        case NotifyCollectionChangedAction::Add:
        // Moved items are recorded as new items only; oldItems_ is not set.
        case NotifyCollectionChangedAction::Move:
            newItems_ = std::move(items);
            break;
        case NotifyCollectionChangedAction::Remove:
            oldItems_ = std::move(items);
            break;
        default:
            ThrowUnhandled(action);
    }
}

NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(
    NotifyCollectionChangedAction action, core::Value newItem, core::Value oldItem)
    : action_(action) {
    if (action != NotifyCollectionChangedAction::Replace)
        throw std::invalid_argument("Only support Replace action");
    // Mind the argument order, new before old: replacing "a" by "b" passes "b" first and gives
    // newItems_ ["b"] and oldItems_ ["a"].
    newItems_ = ListOf(std::move(newItem));
    oldItems_ = ListOf(std::move(oldItem));
}

}  // namespace binding
