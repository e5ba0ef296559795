#pragma once

namespace resources {

// The priority handed to the engine's asynchronous load.
enum class LoadingPriority { Low = 0, Normal = 1, High = 2 };

// The level of the per-frame time budget of asynchronous work (there is no level 3).
enum class BackLoadingPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

}  // namespace resources
