#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace binding::detail {

// The errors the observable collections raise.
[[noreturn]] void ThrowIndexOutOfRange(const char* parameter);
[[noreturn]] void ThrowInvalidRange();
[[noreturn]] void ThrowDuplicateKey();
[[noreturn]] void ThrowWrongItemType(const std::string& value, std::string_view type);

}  // namespace binding::detail
