#pragma once

#include <stdexcept>

namespace data {

// A configuration table that cannot be used: missing, unreadable, without one of the lists
// the game walks, or with two rows under one key. The message names the table and the row.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace data
