#pragma once

#include <string_view>

#include "engine/object/Ref.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/Log.h"

namespace platform {

// How the managers find their scene object: the recorded one while it lives, else the
// first one in the loaded scenes (then recorded); nullptr when there is none.
template <class T>
T* FindRecordedInstance(engine::Ref<T>& recorded) {
    if (!recorded)
        recorded = engine::FindObjectOfType<T>();
    return recorded.Get();
}

// The same, with the warning `missing` when there is none.
template <class T>
T* FindRecordedInstance(engine::Ref<T>& recorded, std::string_view missing) {
    T* found = FindRecordedInstance(recorded);
    if (!found)
        engine::Log::Warning(missing);
    return found;
}

}  // namespace platform
