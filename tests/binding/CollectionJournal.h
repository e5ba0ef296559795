/*
 * Gathers a collection's property and collection events in one vector, so a test can check how the
 * two kinds interleave. Follow installs handlers that capture the journal's address, so the
 * journal must not move or die while the collection can still notify.
 */
#pragma once

#include <string>
#include <vector>

#include "binding/INotifyPropertyChanged.h"
#include "binding/collections/INotifyCollectionChanged.h"
#include "binding/collections/KeyValuePair.h"

namespace bindingtest {

// Writes what a collection raises, in order: "Count" for a property change, and
// "Add new=[1,2]", "Replace new=[x] old=[y]", "Reset" for collection changes.
class CollectionJournal {
public:
    template <class C>
    void Follow(C& collection) {
        collection.AddPropertyChanged(
            binding::PropertyChangedHandler([this](core::Reflected*, binding::PropertyName n) {
                lines.push_back(n.IsNone() ? "<all>" : std::string(n.Text()));
            }));
        collection.AddCollectionChanged(binding::CollectionChangedHandler(
            [this](core::Reflected*, const binding::NotifyCollectionChangedEventArgs& e) {
                // Keeps the latest arguments whole, since the text shows only the action and the
                // items.
                last = e;
                lines.push_back(Describe(e));
            }));
    }

    static std::string Items(const binding::IValueList* list) {
        std::string text = "[";
        // A null list skips the loop and prints as "[]".
        for (int32_t i = 0; list && i < list->Count(); ++i) {
            if (i > 0)
                text += ",";
            text += list->ItemAt(i).ToString();
        }
        return text + "]";
    }

    static std::string Describe(const binding::NotifyCollectionChangedEventArgs& e) {
        std::string text = engine::EnumToString(e.Action());
        // An absent list is left out of the line, while one that is present but empty still prints
        // as "new=[]".
        if (e.NewItems())
            text += " new=" + Items(e.NewItems().get());
        if (e.OldItems())
            text += " old=" + Items(e.OldItems().get());
        return text;
    }

    std::vector<std::string> lines;
    std::optional<binding::NotifyCollectionChangedEventArgs> last;
};

}  // namespace bindingtest
