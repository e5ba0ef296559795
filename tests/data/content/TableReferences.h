/*
 * Checks that config rows which name other rows name ones that exist. Construction does all the
 * reading: AddTargets records, for each kind of reference, the keys that may be named, and the
 * other Add methods turn rows into plain text references through Refer, Item and Rewards. A
 * required list that is absent goes to problems_ instead. Broken() then only compares strings, so
 * the finished object no longer needs the data set. Target labels and keys must be spelled alike
 * on both sides, and KeyText does the spelling for typed keys.
 */
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/config/ConfigTablePaths.h"
#include "data/config/ConfigTestSupport.h"
#include "data/config/DataManager.h"
#include "data/config/GameDataBuilder.h"
#include "data/config/GameDataSet.h"
#include "engine/fields/Enum.h"

namespace contenttest {

namespace paths = data::ConfigTablePaths;

using configtest::KeyText;

// Names a row for messages: `Common/ShopItems "shop_gold"`, `Common/Level 101`.
template <class K>
std::string RowName(std::string_view table, const K& key) {
    // String ids are quoted so that an empty one still shows in a message, as `Common/ShopItems
    // ""`; other key types are printed bare.
    if constexpr (std::is_same_v<K, std::string>)
        return std::string(table) + " \"" + key + "\"";
    else
        return std::string(table) + " " + KeyText(key);
}

// Reduces a table's keys to text, so tables keyed by strings, numbers or enums can all be searched
// the same way. String ids are recorded in references as they stand, so this relies on KeyText
// leaving a string unchanged.
template <class Map>
std::set<std::string> KeySet(const Map& map) {
    std::set<std::string> keys;
    for (const auto& key : map.Keys())
        keys.insert(KeyText(key));
    return keys;
}

// Every reference a loaded table set holds from a row of one table to a row of another,
// collected in one list so that one walk checks them all. Broken() names each reference
// that points at nothing, with the row holding it. Both sign-in weeks are read from the
// table loader, as the set indexes only one at a time.
class TableReferences {
public:
    // The order of these calls only sets the order of the messages. Lookups wait until Broken(),
    // so a reference may be recorded before or after the table it points to.
    explicit TableReferences(const data::GameDataSet& set) {
        AddTargets(set);
        AddItemReferences(set);
        AddShopReferences(set);
        AddMissionReferences(set);
        AddRewardTableReferences(set);
        AddGachaReferences(set);
        AddAdvertisementReferences(set);
    }

    // Looks each reference up in two steps: first its kind in targets_, then its key among that
    // kind's rows. Nothing is changed, so it can be called repeatedly with the same result. An
    // empty vector means every recorded reference was resolved and no required list was absent.
    std::vector<std::string> Broken() const {
        // Missing lists were found during construction and come first; the unresolved references
        // follow in the order they were recorded.
        std::vector<std::string> broken = problems_;
        for (const Reference& ref : references_) {
            auto target = targets_.find(ref.target);
            // Reached when a row uses an item type that AddTargets does not register, or when a
            // label passed to Refer differs from the one used there. Reporting it keeps such a
            // reference from passing unchecked.
            if (target == targets_.end())
                broken.push_back(ref.where + ": " + ref.target + " \"" + ref.key +
                                 "\" points to no table");
            else if (!target->second.keys.contains(ref.key))
                broken.push_back(ref.where + " names " + ref.target + " \"" + ref.key +
                                 "\", which " + target->second.table + " does not hold");
        }
        return broken;
    }

private:
    // The rows a reference of one kind may name, and the table they are in.
    struct Target {
        // Only used in messages; a section name may follow the table path when one table holds
        // several kinds of rows.
        std::string table;
        std::set<std::string> keys;
    };
    struct Reference {
        // The row and field holding the reference, which opens the message, such as
        // `Common/ShopItems "shop_gold" ItemRef`.
        std::string where;
        std::string target;  // a key of targets_; item references use the item type's name
        std::string key;
    };

    // Item types and hand-written labels share one map, so a new label must not equal the text of
    // an item type. A label is matched as a plain string: the compiler won't notice a misspelling,
    // but Broken() will report each reference that uses it.
    void AddTargets(const data::GameDataSet& set) {
        using data::ItemType;
        // What each item type points to. A shop row of SpecialItem sells a gacha box.
        targets_[KeyText(ItemType::Currency)] = {std::string(paths::CurrencyItems),
                                                 KeySet(set.currencyItemDataDictionary)};
        targets_[KeyText(ItemType::Character)] = {std::string(paths::CharacterItems),
                                                  KeySet(set.characterItemDataDictionary)};
        targets_[KeyText(ItemType::Fragment)] = {std::string(paths::FragmentItems),
                                                 KeySet(set.fragmentItemDataDictionary)};
        targets_[KeyText(ItemType::Package)] = {std::string(paths::PackageItemData),
                                                KeySet(set.packageItemDataDictionary)};
        targets_[KeyText(ItemType::Advertisement)] = {std::string(paths::AdvertisementData),
                                                      KeySet(set.advertisementItemDictionary)};
        targets_[KeyText(ItemType::SpecialItem)] = {
            std::string(paths::GachaBoxData) + " RarityItems",
            KeySet(set.newGachaBoxRarityDictionary)};

        targets_["shop row"] = {std::string(paths::ShopItems), KeySet(set.shopItemDataDictionary)};
        targets_["product"] = {std::string(paths::ProductData), KeySet(set.productDataDictionary)};
        targets_["KPI"] = {std::string(paths::KPIConfig), KeySet(set.kpiConfigDictionary)};
        targets_["player mission"] = {std::string(paths::PlayerLevelData) + " PlayerMissions",
                                      KeySet(set.playerMissionDictionary)};
        targets_["ladder mission"] = {std::string(paths::LadderTournament) + " Missions",
                                      KeySet(set.ladderMissionDataDictionary)};
        targets_["ladder reward"] = {std::string(paths::LadderTournament) + " Rewards",
                                     KeySet(set.ladderGroupRewardDictionary)};
        targets_["box reward"] = {std::string(paths::GachaBoxData) + " GachaBoxRewardItems",
                                  KeySet(set.newGachaBoxRewardDictionary)};
        // Same table as the Advertisement item type, but keyed by category instead of row id, so
        // the two kinds need separate key sets.
        targets_["advertisement category"] = {std::string(paths::AdvertisementData),
                                              KeySet(set.advertisementItemCategoryDictionary)};
        // The wallet currencies: those a currency row grants.
        Target& wallet = targets_["currency"];
        wallet.table = std::string(paths::CurrencyItems);
        // The keys come from a column here, not from the table's own ids. Several rows granting
        // the same currency collapse into one entry of the set.
        for (const auto& [id, row] : set.currencyItemDataDictionary)
            wallet.keys.insert(KeyText(row->CurrencyType));
    }

    // Records without checking. The strings are taken by value and moved into the list, so callers
    // can pass temporaries or keep their own copy.
    void Refer(std::string where, std::string target, std::string key) {
        references_.push_back({std::move(where), std::move(target), std::move(key)});
    }
    // The item type chooses the table to search, so the same id under two types makes two
    // different references.
    void Item(std::string where, data::ItemType type, const std::string& id) {
        Refer(std::move(where), KeyText(type), id);
    }
    // Gives each entry its zero-based position: the third reward of `X Rewards` is reported as `X
    // Rewards[2]`. An empty list records nothing.
    void Rewards(const std::string& where, const std::vector<data::Reward>& rewards) {
        for (std::size_t i = 0; i < rewards.size(); ++i)
            Item(where + "[" + std::to_string(i) + "]", rewards[i].ItemType, rewards[i].ItemID);
    }
    // A list a row must hold: an absent one is a problem of its own.
    template <class T>
    const std::vector<T>* Required(const std::string& where,
                                   const std::optional<std::vector<T>>& list) {
        // Only absence counts as a problem; a list that is present but empty is accepted and
        // simply yields no references.
        if (!list)
            problems_.push_back(where + ": the list is missing");
        // The pointer leads into the row's own optional, so it is valid only while that row lives.
        // Callers must test for null, which means the problem has already been recorded.
        return list ? &*list : nullptr;
    }
    // An absent list adds one problem and no references; otherwise each reward becomes an item
    // reference.
    void RequiredRewards(const std::string& where,
                         const std::optional<std::vector<data::Reward>>& rewards) {
        if (const auto* list = Required(where, rewards))
            Rewards(where, *list);
    }

    void AddItemReferences(const data::GameDataSet& set) {
        for (const auto& [id, row] : set.currencyItemDataDictionary) {
            // Extra may be left empty, which means no reference; any other text must be the id of
            // a currency row.
            if (!row->Extra.empty())
                Item(RowName(paths::CurrencyItems, id) + " Extra", data::ItemType::Currency,
                     row->Extra);
        }
        for (const auto& [id, row] : set.characterItemDataDictionary) {
            // Only rows priced in CNY are sold through a product, so ProductID is not looked at
            // for other currencies. For a CNY row an empty ProductID is still recorded and fails
            // unless such a product exists.
            if (row->Payment.Currency == data::CurrencyType::CNY)
                Refer(RowName(paths::CharacterItems, id) + " ProductID", "product", row->ProductID);
        }
        for (const auto& [id, row] : set.packageItemDataDictionary)
            RequiredRewards(RowName(paths::PackageItemData, id) + " Data", row->Data);
    }

    void AddShopReferences(const data::GameDataSet& set) {
        for (const auto& [id, row] : set.shopItemDataDictionary) {
            const std::string where = RowName(paths::ShopItems, id);
            // The row's own reference supplies both type and id, so one shop table can lead into
            // any of the tables registered by item type.
            Item(where + " ItemRef", row->ItemRef.ItemType(), row->ItemRef.ItemID());
            if (row->Currency == data::CurrencyType::CNY)
                Refer(where + " ProductID", "product", row->ProductID);
        }
        for (const auto& [id, row] : set.productDataDictionary) {
            // Products point back at what they sell. The Avatar category names a character item
            // directly, while every other category names a shop row, whose ItemRef is checked
            // above.
            const bool avatar = row->itemRef.category == data::ProductDataRef::Category::Avatar;
            Refer(RowName(paths::ProductData, id) + " itemRef",
                  avatar ? KeyText(data::ItemType::Character) : "shop row", row->itemRef.itemID);
        }
    }

    void AddMissionReferences(const data::GameDataSet& set) {
        // Every mission kind must say how its counter folds values.
        for (const auto& [id, row] : set.avatarMissionDic)
            Refer(RowName(paths::AvatarMissionData, id) + " Type", "KPI", KeyText(row->Type));
        for (const auto& [id, row] : set.dailyMissionDataDictionary) {
            // The section name goes into the table part, so equal ids in the daily and achievement
            // sections give different messages.
            const std::string where =
                RowName(std::string(paths::MissionData) + " DailyMissions", id);
            Refer(where + " Type", "KPI", KeyText(row->Type));
            RequiredRewards(where + " Rewards", row->Rewards);
        }
        for (const auto& [id, row] : set.achievementMissionDataDictionary) {
            const std::string where =
                RowName(std::string(paths::MissionData) + " AchievementMissions", id);
            Refer(where + " Type", "KPI", KeyText(row->Type));
            // This list is a plain vector and not an optional, so there is no absent case to
            // report, unlike the daily and ladder rewards.
            Rewards(where + " RewardIDList", row->RewardIDList);
        }
        for (const auto& [id, row] : set.playerMissionDictionary)
            Refer(RowName(std::string(paths::PlayerLevelData) + " PlayerMissions", id) + " Type",
                  "KPI", KeyText(row->Type));
        for (const auto& [id, row] : set.ladderMissionDataDictionary) {
            const std::string where =
                RowName(std::string(paths::LadderTournament) + " Missions", id);
            Refer(where + " Type", "KPI", KeyText(row->Type));
            RequiredRewards(where + " Rewards", row->Rewards);
        }
    }

    void AddRewardTableReferences(const data::GameDataSet& set) {
        // These rows are built from DataManager and not from `set`, so the check also depends on
        // what that instance holds. Only text is kept from them, and the builder can go at the end
        // of this method.
        data::GameDataBuilder weeks(data::DataManager::Instance(), true);
        for (const bool second : {false, true}) {
            const std::string list = second ? " SecondDailyRewards day " : " DailyRewards day ";
            for (const auto& [day, row] : weeks.BuildDailyRewards(second))
                RequiredRewards(
                    std::string(paths::DailyRewardData) + list + KeyText(day) + " Rewards",
                    row->Rewards);
        }
        for (const auto& [level, row] : set.playerLevelDictionary) {
            const std::string where =
                RowName(std::string(paths::PlayerLevelData) + " PlayerLevels", level);
            // Zero means the level has no mission; without this test each such level would be
            // reported as naming mission 0.
            if (row->MissionID != 0)
                Refer(where + " MissionID", "player mission", KeyText(row->MissionID));
            RequiredRewards(where + " Rewards", row->Rewards);
        }
        for (const auto& [group, row] : set.ladderGroupDataDictionary) {
            const std::string where =
                RowName(std::string(paths::LadderTournament) + " Groups", group);
            Refer(where + " MissionID", "ladder mission", row->MissionID);
            const auto& column = row->RankRewardColumn;
            // A column may do without a default, so an empty one is skipped. The entries below get
            // no such exception: an empty value there is looked up like any other and reported if
            // no reward row has that key.
            if (!column.defaultValue.empty())
                Refer(where + " RankRewardColumn default", "ladder reward", column.defaultValue);
            for (std::size_t i = 0; i < column.entryList.size(); ++i)
                Refer(where + " RankRewardColumn[" + std::to_string(i) + "]", "ladder reward",
                      column.entryList[i].value);
        }
        for (const auto& [id, row] : set.ladderGroupRewardDictionary)
            RequiredRewards(
                RowName(std::string(paths::LadderTournament) + " Rewards", id) + " Rewards",
                row->Rewards);
    }

    // Follows the boxes link by link: a free box names a rarity row, its rewardItems name box
    // rewards, and each box reward names an item. Each link is checked on its own, so a break is
    // reported at the row that holds it.
    void AddGachaReferences(const data::GameDataSet& set) {
        for (const auto& [id, row] : set.newGachaBoxRarityDictionary) {
            const std::string where =
                RowName(std::string(paths::GachaBoxData) + " RarityItems", id) + " rewardItems";
            if (const auto* entries = Required(where, row->rewardItems)) {
                for (std::size_t i = 0; i < entries->size(); ++i)
                    Refer(where + "[" + std::to_string(i) + "]", "box reward",
                          (*entries)[i].gachaBoxId);
            }
        }
        for (const auto& [id, row] : set.newGachaBoxRewardDictionary)
            Item(
                RowName(std::string(paths::GachaBoxData) + " GachaBoxRewardItems", id) + " ItemRef",
                row->ItemRef.ItemType(), row->ItemRef.ItemID());
        // The id is a key of RarityItems, the rows registered for SpecialItem, so the item type's
        // label is used although the row has no type of its own.
        for (const auto& [index, row] : set.freeGachaBoxDictionary)
            Refer(RowName(std::string(paths::GachaBoxTypeData) + " freeItems index", index) +
                      " gachaBoxID",
                  KeyText(data::ItemType::SpecialItem), row->gachaBoxID);
        for (const auto& [day, row] : set.dayLoginRewardDictionary)
            Item(RowName(std::string(paths::GachaBoxTypeData) + " dayLoginRewards day", day) +
                     " itemRef",
                 row->itemRef.ItemType(), row->itemRef.ItemID());
        // Names a currency type and not the id of a currency item, hence the "currency" target
        // built from the CurrencyType column.
        for (const auto& [id, row] : set.freeGoldRewardsDictionary)
            Refer(RowName(std::string(paths::GachaBoxTypeData) + " freeGoldRewards", id) +
                      " Currency",
                  "currency", KeyText(row->Currency));
        for (const auto& [index, row] : set.luckyPlateDictionary)
            Item(RowName(std::string(paths::LuckyPlateData) + " items index", index) + " ItemRef",
                 row->ItemRef.ItemType(), row->ItemRef.ItemID());
    }

    void AddAdvertisementReferences(const data::GameDataSet& set) {
        for (const auto& [id, row] : set.advertisementItemDictionary)
            RequiredRewards(RowName(paths::AdvertisementData, id) + " RewardItems",
                            row->RewardItems);
        // Every placement the game asks for needs its row.
        for (const auto& entry : engine::EnumInfo<data::AdCategory>().Entries()) {
            // None stands for no placement and needs no row. The check runs from the enumeration
            // to the table, so the entry's name must match the text KeyText gives for the category
            // keys.
            if (entry.value != static_cast<int64_t>(data::AdCategory::None))
                Refer("AdCategory enumeration", "advertisement category", entry.name);
        }
    }

    // Filled by AddTargets alone and keyed by the label that Reference::target holds.
    std::map<std::string, Target> targets_;
    std::vector<Reference> references_;
    // Faults seen while reading rows, before any lookup; Required() is the one place that adds to
    // it.
    std::vector<std::string> problems_;
};

}  // namespace contenttest
