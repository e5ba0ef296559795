/*
 * Lets a component test its references as often as it likes: a present one passes straight
 * through, a missing one is logged and its name kept to silence repeats.
 */
#include "ui/SceneReferences.h"

#include <algorithm>

#include "engine/object/Component.h"
#include "engine/system/Log.h"

namespace ui {

bool MissingReferences::Check(bool present, const engine::Component& owner,
                              std::string_view field) {
    if (present)
        return true;
    if (std::find(reported_.begin(), reported_.end(), field) == reported_.end()) {
        reported_.emplace_back(field);
        engine::Log::Error(owner.TypeName() + "." + std::string(field) + " is not set", &owner);
    }
    return false;
}

}  // namespace ui
