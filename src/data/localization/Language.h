#pragma once

#include <cstdint>

#include "engine/fields/Enum.h"

namespace data {

// The languages the game can be set to.
enum class Language : int32_t {
    CHS = 0,
    CHT = 1,
    JPN = 2,
    ENU = 3,
    FRA = 4,
    DEU = 5,
    SPA = 6,
    POR = 7
};

// A set of languages: bit n stands for the Language of value n.
enum class LanguageFlag : int32_t {
    None = 0,
    CHS = 1,
    CHT = 2,
    JPN = 4,
    ENU = 8,
    FRA = 16,
    DEU = 32,
    SPA = 64,
    POR = 128,
};

ENGINE_ENUM(Language, CHS, CHT, JPN, ENU, FRA, DEU, SPA, POR)
ENGINE_FLAGS(LanguageFlag, None, CHS, CHT, JPN, ENU, FRA, DEU, SPA, POR)

constexpr LanguageFlag operator|(LanguageFlag a, LanguageFlag b) {
    return static_cast<LanguageFlag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

}  // namespace data
