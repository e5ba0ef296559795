#pragma once

#include <string>

#include "binding/BindableObject.h"
#include "core/reflection/ClassDeclaration.h"

namespace ui {

// One list toast: its text, an icon name (empty for the toasts shown here) and the seconds
// it has left.
class ToastItemModel : public binding::BindableObject {
public:
    DECLARE_PROPERTIES(ToastItemModel, binding::BindableObject) {
        CORE_PROPERTY(ItemText);
        CORE_PROPERTY(ItemIcon);
    }
    BINDABLE_PROPERTY(std::string, ItemText);
    BINDABLE_PROPERTY(std::string, ItemIcon);

public:
    float timer = 0;
};

}  // namespace ui

CORE_TYPE_NAME(ui::ToastItemModel, "ToastItemModel");
