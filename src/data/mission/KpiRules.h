#pragma once

#include <cstdint>
#include <optional>

#include "core/ILogger.h"
#include "data/config/KpiEnums.h"

// How objectives fold reported values into their progress and test it against a target.
namespace data {

// a + b in 32 bits, wrapping around at the limits like the counters of the stored records.
int32_t WrappingAdd(int32_t a, int32_t b);

// The progress after folding `value` into `current` by `operation`, or nothing when the
// operation leaves the progress alone (OverTop with a value not above the current one,
// EqualOverwrite with a value other than the target, an unknown operation).
std::optional<int32_t> FoldKpiValue(KPIValueOperation operation, int32_t current, int32_t value,
                                    int64_t target);

// Whether `current` meets `target` under `function`. An unknown function is never met and
// writes the error "Unsupported function {0}" through `logger`.
bool TestKpiCompletion(KPICompleteFunction function, int64_t current, int64_t target,
                       const core::ILogger& logger);

}  // namespace data
