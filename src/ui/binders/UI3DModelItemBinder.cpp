/*
 * Copies a bound name and a bound dirty flag into the model item of the same object, and binds
 * nothing when that component is missing.
 */
#include "ui/binders/UI3DModelItemBinder.h"

namespace ui {

void UI3DModelItemBinder::Start() {
    target = engine::Ref<UI3DModelItem>(
        RequireComponent<UI3DModelItem>("Require UI3DModelItem Component"));
    if (!target)
        return;
    MakeBinding(prefabNamePath, this, "Text");
    MakeBinding(dirtyPath, this, "Dirty");
    AddBindingsToContext();
}

void UI3DModelItemBinder::SetText(core::Value value) {
    text_ = std::move(value);
    if (!target)
        return;
    std::string name = text_.IsNull() ? std::string() : text_.ToString();
    // Binding the same name again leaves isDirty as it was, so it asks for no new render.
    if (name != target->prefabName) {
        target->prefabName = std::move(name);
        target->isDirty = true;
    }
}

// The flag is written as given, so false also clears a mark made by SetText.
void UI3DModelItemBinder::SetDirty(bool dirty) {
    dirty_ = dirty;
    if (target)
        target->isDirty = dirty;
}

}  // namespace ui
