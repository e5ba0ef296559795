#include "ui/RequiredReference.h"

#include "core/Format.h"
#include "engine/object/GameObject.h"
#include "engine/system/Log.h"

namespace ui {

void LogMissingReference(const engine::Component& owner, std::string_view typeName,
                         std::string_view field) {
    engine::Log::Error(core::Format("Missing reference {0}.{1} on {2}", typeName, field,
                                    owner.GetGameObject().Name()),
                       &owner);
}

}  // namespace ui
