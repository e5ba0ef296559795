#pragma once

#include <stdexcept>

namespace services {

// A save file that cannot be written, read, verified or decrypted. Its message never holds
// key material or pass phrases.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace services
