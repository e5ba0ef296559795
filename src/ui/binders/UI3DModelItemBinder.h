#pragma once

#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Value.h"
#include "engine/fields/Fields.h"
#include "engine/object/Ref.h"
#include "ui/models/UI3DModelItem.h"

namespace ui {

// Drives the UI3DModelItem of its object: the bound "Text" is its model name (a different
// name marks it for a new render) and the bound "Dirty" its dirty flag.
class UI3DModelItemBinder : public binding::Binder {
public:
    DECLARE_PROPERTIES(UI3DModelItemBinder) {
        CORE_PROPERTY(Text);
        CORE_PROPERTY(Dirty);
    }

public:
    std::string dirtyPath;
    std::string prefabNamePath;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("dirtyPath", &UI3DModelItemBinder::dirtyPath),
            engine::Field("prefabNamePath", &UI3DModelItemBinder::prefabNamePath));
    }

    // The values last bound.
    const core::Value& Text() const { return text_; }
    void SetText(core::Value value);
    bool Dirty() const { return dirty_; }
    void SetDirty(bool dirty);

    void Start() override;

private:
    engine::Ref<UI3DModelItem> target;
    core::Value text_;
    bool dirty_ = false;
};

}  // namespace ui

CORE_TYPE_NAME(ui::UI3DModelItemBinder, "Vorrel.DataBinding.UI3DModelItemBinder");
