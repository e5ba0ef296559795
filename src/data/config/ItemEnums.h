#pragma once

#include <cstdint>

#include "engine/fields/Enum.h"

// The item and shop enumerations of the configuration tables. In tables they are written
// by name (any letter case) or by number.
namespace data {

enum class ItemType : int32_t {
    None = 0,
    Currency = 1,
    Character = 2,
    Fragment = 3,
    Package = 4,
    Advertisement = 5,
    SpecialItem = 6
};
ENGINE_ENUM(ItemType, None, Currency, Character, Fragment, Package, Advertisement, SpecialItem)

// CNY is real money, paid through a store product.
enum class CurrencyType : int32_t { Gold = 0, Diamond = 1, CNY = 2 };
ENGINE_ENUM(CurrencyType, Gold, Diamond, CNY)

// Skin is the train's body, Weapon its head.
enum class CharacterType : int32_t { None = 0, Skin = 1, Weapon = 2 };
ENGINE_ENUM(CharacterType, None, Skin, Weapon)

enum class CharacterGrade : int32_t { A = 0, B = 1, C = 2, S = 3 };
ENGINE_ENUM(CharacterGrade, A, B, C, S)

enum class CharacterUnlockType : int32_t { Payment = 0, Collection = 1 };
ENGINE_ENUM(CharacterUnlockType, Payment, Collection)

// Bits a package purchase sets in the player's purchase state; ExemptAD removes adverts.
enum class PackageCategoryFlag : int32_t { None = 0, ExemptAD = 1 };
ENGINE_FLAGS(PackageCategoryFlag, None, ExemptAD)

constexpr PackageCategoryFlag operator|(PackageCategoryFlag a, PackageCategoryFlag b) {
    return static_cast<PackageCategoryFlag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr PackageCategoryFlag operator&(PackageCategoryFlag a, PackageCategoryFlag b) {
    return static_cast<PackageCategoryFlag>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

enum class ShopType : int32_t { NormalShop = 0, QuickPayment = 1 };
ENGINE_ENUM(ShopType, NormalShop, QuickPayment)

// Equipment quality colours the menus show.
enum class EquipmentQuality : int32_t { White = 0, Blue = 1, Green = 2, Purple = 3, Yellow = 4 };
ENGINE_ENUM(EquipmentQuality, White, Blue, Green, Purple, Yellow)

}  // namespace data
