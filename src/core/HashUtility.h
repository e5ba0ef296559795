#pragma once

#include <string>
#include <string_view>

namespace core {

// Text digests for document packages and patches. Safe to call from any thread.
class HashUtility {
public:
    HashUtility() = delete;

    // The MD5 digest of the text's UTF-8 bytes as 32 lowercase hexadecimal digits.
    static std::string GetMD5Hash(std::string_view input);
    // GetMD5Hash(input) compared with `hash` without case.
    static bool VerifyMD5Hash(std::string_view input, std::string_view hash);
};

}  // namespace core
