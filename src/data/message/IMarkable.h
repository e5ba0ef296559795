#pragma once

#include <cstdint>

namespace data {

// An object that remembers which of its properties changed since it was last written out:
// a signed 32-bit change mask with one bit per property (bit i = property number i).
class IMarkable {
public:
    virtual ~IMarkable() = default;

    virtual int32_t DirtyFlags() const = 0;
    // Replaces the whole mask.
    virtual void SetDirtyFlags(int32_t flags) = 0;
};

}  // namespace data
