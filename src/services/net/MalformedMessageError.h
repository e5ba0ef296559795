#pragma once

#include <stdexcept>
#include <string>

namespace services::net {

// An incoming message that cannot be decoded: unknown flag bits, a cipher text of the wrong
// length, a compressed block that does not decode ("Decompression failed"). The texts name
// the fault only, never the message's content.
class MalformedMessageError : public std::invalid_argument {
public:
    explicit MalformedMessageError(const std::string& what) : std::invalid_argument(what) {}
};

}  // namespace services::net
