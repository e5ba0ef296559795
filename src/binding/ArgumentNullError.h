#pragma once

#include <stdexcept>
#include <string>

namespace binding {

// A required argument was missing (a programming error). ParamName() is the text the
// caller named, e.g. "source", "key" or "name is null".
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(const std::string& paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
          paramName_(paramName) {}

    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

}  // namespace binding
