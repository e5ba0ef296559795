#pragma once

#include "core/TypeName.h"
#include "engine/object/Component.h"

namespace ui {

// On a marker template: its animation calls Die at its end, and the marker goes away (it is
// not given back to its pool). Registered as "ErrorItem".
class ErrorItem : public engine::Component {
public:
    void Die();
};

}  // namespace ui

CORE_TYPE_NAME(ui::ErrorItem, "ErrorItem");
