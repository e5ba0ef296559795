#pragma once

#include <cstdint>
#include <vector>

#include "data/net/NetBuffer.h"

namespace data::testing {

// The bytes a buffer holds, the last one padded with zero bits.
inline std::vector<uint8_t> Written(const NetBuffer& buffer) {
    return std::vector<uint8_t>(buffer.Data().begin(), buffer.Data().end());
}

}  // namespace data::testing
