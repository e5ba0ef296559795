#pragma once

#include <stdexcept>

namespace data {

// A buffer that cannot be read as asked: a read that would go past the written end, or
// bytes that do not form the value being read (a length prefix that never ends, a packed
// date-time outside the calendar). The read position is left where the failing read began.
class NetBufferReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace data
