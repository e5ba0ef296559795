#pragma once

#include <cstdint>

namespace engine {

// Names one started routine. An empty handle (id 0) names nothing; stopping a routine that
// has ended, or one that belongs to another component, does nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
