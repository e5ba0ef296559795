/*
 * Fills a dropdown from a source list and links its selected index to the source. Start binds the
 * options and the value, then listens for changes, which go back through valueBinding_.
 * SetStringOptions rebuilds the entries on each write.
 */
#include "binding/widgets/DropdownBinder.h"

#include <vector>

#include "binding/collections/IValueList.h"

namespace binding {

void DropdownBinder::Start() {
    dropdown_ = engine::Ref<engine::Dropdown>(
        RequireComponent<engine::Dropdown>("Require Dropdown Component"));
    if (!dropdown_)
        return;
    if (!stringOptionsPath.empty())
        MakeBinding(stringOptionsPath, this, "StringOptions");
    valueBinding_ = MakeBinding(valuePath, dropdown_.Get(), "value");
    AddBindingsToContext();
    // Attached after AddBindingsToContext, so a change event raised during that call is not
    // written back by this listener.
    Own(dropdown_->onValueChanged.AddListener([this](int) { WriteBack(valueBinding_); }));
}

void DropdownBinder::SetStringOptions(core::Value options) {
    stringOptions_ = std::move(options);
    if (!dropdown_)
        return;
    // The old entries go first, so a null or unsuitable value leaves the dropdown empty.
    dropdown_->ClearOptions();
    // The kind is checked before Object() is read, since the value may hold something other than
    // an object.
    const IValueList* list = stringOptions_.Kind() == core::ValueKind::Object
                                 ? stringOptions_.Object().As<IValueList>()
                                 : nullptr;
    if (list) {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < list->Count(); ++i)
            texts.push_back(list->ItemAt(i).ToString());
        dropdown_->AddOptions(texts);
    } else if (!stringOptions_.IsNull()) {
        engine::Log::Error("StringOptions needs a list of texts, got " + stringOptions_.ToString(),
                           this);
    }
    dropdown_->RefreshShownValue();
}

}  // namespace binding
