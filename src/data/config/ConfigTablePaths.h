#pragma once

#include <string_view>

// The configuration tables the table set loads, as paths under the "Data" assets folder
// (the file is assets/Data/<path>.json).
namespace data::ConfigTablePaths {

inline constexpr std::string_view Name = "Common/Name";  // AI names when the language is CHS
inline constexpr std::string_view EnglishName = "Common/EnglishName";  // any other language
inline constexpr std::string_view KPIConfig = "Common/KPIConfig";
inline constexpr std::string_view CurrencyItems = "Common/CurrencyItems";
inline constexpr std::string_view CharacterItems = "Common/CharacterItems";
inline constexpr std::string_view Level = "Common/Level";
inline constexpr std::string_view FragmentItems = "Common/FragmentItems";
inline constexpr std::string_view PackageItemData = "Common/PackageItemData";
inline constexpr std::string_view AdvertisementData = "Common/AdvertisementData";
inline constexpr std::string_view ShopItems = "Common/ShopItems";
inline constexpr std::string_view ProductData = "Common/ProductData";
inline constexpr std::string_view AvatarMissionData = "Common/AvatarMissionData";
inline constexpr std::string_view DailyRewardData = "Common/DailyRewardData";
inline constexpr std::string_view MissionData = "Common/MissionData";
inline constexpr std::string_view LadderTournament = "Common/LadderTournament";
inline constexpr std::string_view PlayerLevelData = "Common/PlayerLevelData";
inline constexpr std::string_view PlayerLevelItems = "Common/PlayerLevelItems";
inline constexpr std::string_view GachaBoxData = "Common/GachaBoxData";
inline constexpr std::string_view GachaBoxTypeData = "Common/GachaBoxTypeData";
inline constexpr std::string_view LuckyPlateData = "Common/LuckyPlateData";

}  // namespace data::ConfigTablePaths
