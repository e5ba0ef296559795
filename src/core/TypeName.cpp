/*
 * Makes mangled type names readable through the C++ ABI demangler.
 */
#include "core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace core::detail {

std::string Demangle(const char* mangledName) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so std::free must release it.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangledName);
}

}  // namespace core::detail
