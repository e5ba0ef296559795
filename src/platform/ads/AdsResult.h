#pragma once

#include <cstdint>
#include <functional>

#include "engine/fields/Enum.h"

namespace platform {

// How an advertisement ended, as handed to the caller's callback.
enum class AdsResult : int32_t {
    Finished = 0,  // watched to the end
    Skipped = 1,
    Failed = 2,
    NotReady = 3,
    NetworkNotReachable = 4
};
ENGINE_ENUM(AdsResult, Finished, Skipped, Failed, NotReady, NetworkNotReachable)

// The callback waiting for an advertisement's result; may be empty.
using AdsCallback = std::function<void(AdsResult)>;

}  // namespace platform
