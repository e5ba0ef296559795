/*
 * Words the missing-reference error in one place; Check adds a memory of the field names already
 * reported, so that a repeated miss only returns false.
 */
#include "ui/RequiredReference.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/object/GameObject.h"
#include "engine/system/Log.h"

namespace ui {

void LogMissingReference(const engine::Component& owner, std::string_view typeName,
                         std::string_view field) {
    engine::Log::Error(
        core::Format("{0}.{1} is not set on {2}", typeName, field, owner.GetGameObject().Name()),
        &owner);
}

bool MissingReferences::Check(bool present, const engine::Component& owner,
                              std::string_view field) {
    if (present)
        return true;
    // A name is never taken off the list, so a field that was set again and then lost stays quiet.
    if (std::find(reported_.begin(), reported_.end(), field) == reported_.end()) {
        reported_.emplace_back(field);
        LogMissingReference(owner, owner.TypeName(), field);
    }
    return false;
}

}  // namespace ui
