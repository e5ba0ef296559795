#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/Dictionary.h"
#include "core/TypeName.h"
#include "data/config/AdvertisementRecords.h"
#include "data/config/GachaRecords.h"
#include "data/config/ItemRecords.h"
#include "data/config/LadderRecords.h"
#include "data/config/LevelData.h"
#include "data/config/MissionRecords.h"
#include "data/config/PlayerLevelRecords.h"
#include "data/config/ShopRecords.h"
#include "data/config/SignInRecords.h"
#include "engine/fields/Fields.h"

// The top-level objects of the configuration tables, one per table file. Each list must be
// present in its file ([] when empty): an absent list stays absent and the table set
// refuses the table.
namespace data {

template <class T>
using TableList = std::optional<std::vector<T>>;

// "Common/Name" and "Common/EnglishName": names of the computer-driven trains.
struct AINameContainer {
    TableList<std::string> NameDataItems;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("NameDataItems", &AINameContainer::NameDataItems));
    }
};

// "Common/KPIConfig".
struct KPIContainer {
    TableList<KPIConfig> Configs;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("Configs", &KPIContainer::Configs));
    }
};

// "Common/CurrencyItems".
struct CurrencyItemContainer {
    TableList<CurrencyItemData> CurrencyItems;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("CurrencyItems", &CurrencyItemContainer::CurrencyItems));
    }
};

// "Common/CharacterItems".
struct CharacterItemContainer {
    TableList<CharacterItemData> Skin;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("Skin", &CharacterItemContainer::Skin));
    }
};

// "Common/Level".
struct LevelContainer {
    TableList<LevelData> LevelList;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("LevelList", &LevelContainer::LevelList));
    }
};

// "Common/FragmentItems".
struct FragmentItemContainer {
    TableList<FragmentItemData> FragmentItems;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("FragmentItems", &FragmentItemContainer::FragmentItems));
    }
};

// "Common/PackageItemData".
struct PackageItemContainer {
    TableList<PackageItemData> PackageItems;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("PackageItems", &PackageItemContainer::PackageItems));
    }
};

// "Common/AdvertisementData".
struct AdvertisementContainer {
    TableList<AdvertisementItem> AdvertisementItems;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("AdvertisementItems", &AdvertisementContainer::AdvertisementItems));
    }
};

// "Common/ShopItems": an object from shop id to row, in file order.
struct ShopItemContainer {
    std::optional<core::Dictionary<std::string, ShopItemData>> ShopItems;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("ShopItems", &ShopItemContainer::ShopItems));
    }
};

// "Common/ProductData".
struct ProductContainer {
    TableList<ProductData> Products;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("Products", &ProductContainer::Products));
    }
};

// "Common/AvatarMissionData".
struct AvatarMissionContainer {
    TableList<AvatarMissionData> AvatarMissions;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("AvatarMissions", &AvatarMissionContainer::AvatarMissions));
    }
};

// "Common/DailyRewardData": the first sign-in week, and the second and later weeks.
struct DailyRewardContainer {
    TableList<DailyRewardData> DailyRewards;
    TableList<DailyRewardData> SecondDailyRewards;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("DailyRewards", &DailyRewardContainer::DailyRewards),
            engine::Field("SecondDailyRewards", &DailyRewardContainer::SecondDailyRewards));
    }
};

// "Common/MissionData".
struct MissionContainer {
    TableList<DailyMissionData> DailyMissions;
    TableList<AchievementMissionData> AchievementMissions;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("DailyMissions", &MissionContainer::DailyMissions),
            engine::Field("AchievementMissions", &MissionContainer::AchievementMissions));
    }
};

// "Common/LadderTournament".
struct LadderTournamentContainer {
    TableList<LadderGroupData> Groups;
    TableList<LadderRewardData> Rewards;
    TableList<LadderMissionData> Missions;
    static constexpr auto DeclaredFields() {
        using T = LadderTournamentContainer;
        return std::make_tuple(engine::Field("Groups", &T::Groups),
                               engine::Field("Rewards", &T::Rewards),
                               engine::Field("Missions", &T::Missions));
    }
};

// "Common/PlayerLevelData".
struct PlayerLevelDataContainer {
    TableList<PlayerLevelData> PlayerLevels;
    TableList<PlayerMissionData> PlayerMissions;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("PlayerLevels", &PlayerLevelDataContainer::PlayerLevels),
            engine::Field("PlayerMissions", &PlayerLevelDataContainer::PlayerMissions));
    }
};

// "Common/PlayerLevelItems".
struct PlayerLevelItemContainer {
    TableList<PlayerLevelItem> levelItems;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("levelItems", &PlayerLevelItemContainer::levelItems));
    }
};

// "Common/GachaBoxData": the box kinds and the things boxes give.
struct GachaBoxDataContainer {
    TableList<NewGachaBoxRarityConfig> RarityItems;
    TableList<NewGachaBoxConfig> GachaBoxRewardItems;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("RarityItems", &GachaBoxDataContainer::RarityItems),
            engine::Field("GachaBoxRewardItems", &GachaBoxDataContainer::GachaBoxRewardItems));
    }
};

// "Common/GachaBoxTypeData".
struct GachaBoxTypeContainer {
    TableList<FreeGachaBox> freeItems;
    TableList<DayLoginReward> dayLoginRewards;
    TableList<FreeGoldReward> freeGoldRewards;
    static constexpr auto DeclaredFields() {
        using T = GachaBoxTypeContainer;
        return std::make_tuple(engine::Field("freeItems", &T::freeItems),
                               engine::Field("dayLoginRewards", &T::dayLoginRewards),
                               engine::Field("freeGoldRewards", &T::freeGoldRewards));
    }
};

// "Common/LuckyPlateData".
struct LuckyPlateContainer {
    TableList<LuckyPlateItem> items;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("items", &LuckyPlateContainer::items));
    }
};

// Registers the containers above by name (TableType::Register), so a preload can name
// them; safe to call again.
void RegisterConfigTableTypes();

}  // namespace data

CORE_TYPE_NAME(data::AINameContainer, "Vorrel.Kestrun.AINameContainer");
CORE_TYPE_NAME(data::KPIContainer, "Vorrel.Kestrun.KPIContainer");
CORE_TYPE_NAME(data::CurrencyItemContainer, "Vorrel.Kestrun.CurrencyItemContainer");
CORE_TYPE_NAME(data::CharacterItemContainer, "Vorrel.Kestrun.CharacterItemContainer");
CORE_TYPE_NAME(data::LevelContainer, "Vorrel.Kestrun.LevelContainer");
CORE_TYPE_NAME(data::FragmentItemContainer, "Vorrel.Kestrun.FragmentItemContainer");
CORE_TYPE_NAME(data::PackageItemContainer, "Vorrel.Kestrun.PackageItemContainer");
CORE_TYPE_NAME(data::AdvertisementContainer, "Vorrel.Kestrun.AdvertisementContainer");
CORE_TYPE_NAME(data::ShopItemContainer, "Vorrel.Kestrun.ShopItemContainer");
CORE_TYPE_NAME(data::ProductContainer, "Vorrel.Kestrun.ProductContainer");
CORE_TYPE_NAME(data::AvatarMissionContainer, "Vorrel.Kestrun.AvatarMissionContainer");
CORE_TYPE_NAME(data::DailyRewardContainer, "Vorrel.Kestrun.DailyRewardContainer");
CORE_TYPE_NAME(data::MissionContainer, "Vorrel.Kestrun.MissionContainer");
CORE_TYPE_NAME(data::LadderTournamentContainer, "Vorrel.Kestrun.LadderTournamentContainer");
CORE_TYPE_NAME(data::PlayerLevelDataContainer, "Vorrel.Kestrun.PlayerLevelDataContainer");
CORE_TYPE_NAME(data::PlayerLevelItemContainer, "Vorrel.Kestrun.PlayerLevelItemContainer");
CORE_TYPE_NAME(data::GachaBoxDataContainer, "Vorrel.Kestrun.GachaBoxDataContainer");
CORE_TYPE_NAME(data::GachaBoxTypeContainer, "Vorrel.Kestrun.GachaBoxTypeContainer");
CORE_TYPE_NAME(data::LuckyPlateContainer, "Vorrel.Kestrun.LuckyPlateContainer");
