#pragma once

#include <string_view>

#include "engine/object/Ref.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/Log.h"

namespace platform {

// How the platform managers find their scene object: the recorded one while it lives, else
// the first one in the loaded scenes (then recorded); nullptr after the warning `missing`
// when there is none.
template <class T>
T* FindRecordedInstance(engine::Ref<T>& recorded, std::string_view missing) {
    if (recorded)
        return recorded.Get();
    if (T* found = engine::FindObjectOfType<T>()) {
        recorded = found;
        return found;
    }
    engine::Log::Warning(missing);
    return nullptr;
}

}  // namespace platform
