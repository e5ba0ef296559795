#include "menus/models/RewardItemModel.h"

#include <limits>
#include <utility>

#include "binding/commands/RelayCommand.h"
#include "core/Format.h"
#include "data/config/GameDataSet.h"
#include "engine/system/Log.h"
#include "menus/mirrors/PlayerCharacter.h"

namespace menus {

RewardItemModel::RewardItemModel()
    : isScaleAnimate(std::make_shared<binding::BooleanEvent>()),
      flyEvent(std::make_shared<binding::BooleanEvent>()) {}

RewardItemModel::RewardItemModel(const std::string& iconName, int32_t count) : RewardItemModel() {
    SetIconName(iconName);
    SetCount(count);
    SetShowRewardDetailCommand(MakeDetailCommand());
}

RewardItemModel::RewardItemModel(const std::string& id, const std::string& icoName, int32_t count)
    : RewardItemModel() {
    itemID = id;
    SetIconName(icoName);
    SetCount(count);
    SetShowRewardDetailCommand(MakeDetailCommand());
}

RewardItemModel::RewardItemModel(const data::Reward& reward) : RewardItemModel() {
    SetRewardItemInfo(reward.ItemType, reward.ItemID, reward.Amount);
}

RewardItemModel::CommandPointer RewardItemModel::MakeDetailCommand() {
    return std::make_shared<binding::RelayCommand>([this] { ClickIconAction(); });
}

void RewardItemModel::SetRewardItemInfo(data::ItemType type, const std::string& id,
                                        int32_t amount) {
    SetShowRewardDetailCommand(MakeDetailCommand());
    SetRewardItemBaseInfo(type, id, amount);
}

void RewardItemModel::SetRewardItemInfo(const RewardItemModel& other) {
    itemType = other.itemType;
    itemID = other.itemID;
    SetIconName(other.iconName);
    iconBGName = other.iconBGName;
    name = other.name;
    desc = other.desc;
    levelDesc = other.levelDesc;
    collectCount = other.collectCount;
    canUseDetailCommand = other.canUseDetailCommand;
    count = other.count;
    frameName = other.frameName;
    SetShowRewardDetailCommand(MakeDetailCommand());
}

void RewardItemModel::SetRewardItemBaseInfo(data::ItemType type, const std::string& id,
                                            int32_t amount) {
    itemType = type;
    itemID = id;
    const data::GameDataSet& tables = data::GameDataSet::Instance();
    // The row's looks when it exists; a missing row keeps the current looks, so a reward
    // the tables lost still shows its count.
    auto apply = [&](const auto& row, const std::string& description) {
        if (row) {
            SetIconName(row->IconName);
            name = row->Name;
            desc = description;
            bagDesc = description;
            iconBGName.clear();
        }
    };
    switch (type) {
        case data::ItemType::Currency: {
            const auto row = tables.GetCurrencyItemData(id);
            apply(row, row ? row->Description : std::string());
            break;
        }
        case data::ItemType::Character: {
            const auto row = tables.GetCharacterItemData(id);
            apply(row, std::string());
            break;
        }
        case data::ItemType::Fragment: {
            const auto row = tables.GetFragmentItemData(id);
            apply(row, row ? row->Description : std::string());
            break;
        }
        case data::ItemType::Package: {
            const auto row = tables.GetPackageItemData(id);
            apply(row, row ? row->Description : std::string());
            break;
        }
        default:
            engine::Log::Warning("Invalid ItemType.");
            return;
    }
    SetCount(amount);
}

void RewardItemModel::RewardItemIdentify() {
    if (itemType != data::ItemType::Currency)
        return;
    const data::GameDataSet& tables = data::GameDataSet::Instance();
    const auto row = tables.GetCurrencyItemData(itemID);
    if (!row)
        return;
    int32_t amount = row->Amount;
    if (!row->Extra.empty())
        if (const auto extra = tables.GetCurrencyItemData(row->Extra))
            amount += extra->Amount;
    SetCount(amount);
}

bool RewardItemModel::SetCount(int32_t value) {
    if (!SetProperty(count, value, "Count"))
        return false;
    SetIsShowCount(count != 0);
    SetCollectCount(std::to_string(count));
    return true;
}

int32_t RewardItemModel::OwnItemCount() const {
    if (itemType != data::ItemType::Currency)
        return 0;
    const auto row = data::GameDataSet::Instance().GetCurrencyItemData(itemID);
    if (!row || row->CurrencyType != data::CurrencyType::Diamond || !PlayerCharacter::IsCreated())
        return 0;
    return static_cast<int32_t>(PlayerCharacter::Instance().Diamond());
}

std::string RewardItemModel::FormatNameCount() const {
    return core::Format("{0}x{1}", name, count);
}

}  // namespace menus
