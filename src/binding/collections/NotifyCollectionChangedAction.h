/*
 * Fixes five kinds of change as int32_t codes 0 to 4, which decide the item lists a change record
 * accepts.
 */
#pragma once

#include <cstdint>

#include "core/TypeName.h"
#include "engine/fields/Enum.h"

namespace binding {

// The kind of change a collection reports.
enum class NotifyCollectionChangedAction : int32_t {
    Add = 0,
    Remove = 1,
    Replace = 2,
    Move = 3,
    Reset = 4,
};
ENGINE_ENUM(NotifyCollectionChangedAction, Add, Remove, Replace, Move, Reset)

}  // namespace binding

CORE_TYPE_NAME(binding::NotifyCollectionChangedAction,
               "Vorrel.DataBinding.NotifyCollectionChangedAction");
