#pragma once

#include <stdexcept>

namespace core {

// JSON or BSON that cannot be read into the asked type, or a value that cannot be written:
// malformed text, text after the value, a value of the wrong kind (the message names the
// place, e.g. "JSON at 'players[2].level': expected a whole number, found string").
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace core
