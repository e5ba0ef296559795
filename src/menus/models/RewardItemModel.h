#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "binding/BindableObject.h"
#include "binding/commands/BooleanEvent.h"
#include "binding/commands/ICommand.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "data/config/Reward.h"
#include "menus/models/IItemModel.h"
#include "ui/fly/TargetType.h"

namespace menus {

// One reward icon: an item reference with a count, and the icon, name and description of
// that item from the tables. Mission rows, sign-in days and shop packages build their
// reward lists of it; widgets bind its texts, its count and its two trigger events.
class RewardItemModel : public binding::BindableObject, public IItemModel {
public:
    using CommandPointer = std::shared_ptr<binding::ICommand>;
    using EventPointer = std::shared_ptr<binding::BooleanEvent>;

    DECLARE_PROPERTIES(RewardItemModel, binding::BindableObject) {
        CORE_READONLY_PROPERTY(ItemType);
        CORE_PROPERTY(ItemID);
        CORE_PROPERTY(FrameName);
        CORE_PROPERTY(IconName);
        CORE_PROPERTY(IconBGName);
        CORE_PROPERTY(Name);
        CORE_PROPERTY(NameFormat);
        CORE_PROPERTY(Desc);
        CORE_PROPERTY(LevelDesc);
        CORE_PROPERTY(BagDesc);
        CORE_PROPERTY(CollectCount);
        CORE_PROPERTY(CanUseDetailCommand);
        CORE_PROPERTY(CanUseGlowBg);
        CORE_PROPERTY(IsGetReward);
        CORE_PROPERTY(IsExtraGive);
        CORE_PROPERTY(IsScaleAnimate);
        CORE_PROPERTY(EnableSpringAnimation);
        CORE_PROPERTY(IsShowCount);
        CORE_PROPERTY(IsSGrade);
        CORE_PROPERTY(FxName);
        CORE_PROPERTY(FlyEvent);
        CORE_PROPERTY(FlyTargetType);
        CORE_PROPERTY(Count);
        CORE_PROPERTY(PreOwnItemCount);
        CORE_PROPERTY(FlyFinishCommand);
        CORE_PROPERTY(ShowRewardDetailCommand);
        CORE_READONLY_PROPERTY(AssetName);
        CORE_READONLY_PROPERTY(ItemIcon);
        CORE_READONLY_PROPERTY(GradeName);
        CORE_READONLY_PROPERTY(OwnItemCount);
        CORE_READONLY_PROPERTY(FormatNameCount);
    }

public:
    RewardItemModel();
    RewardItemModel(const std::string& iconName, int32_t count);
    RewardItemModel(const std::string& id, const std::string& icoName, int32_t count);
    explicit RewardItemModel(const data::Reward& reward);

    // The detail command, then the item's looks from its table row.
    void SetRewardItemInfo(data::ItemType itemType, const std::string& itemID, int32_t amount);
    // Copies another model's item, looks and count (without notifications).
    void SetRewardItemInfo(const RewardItemModel& other);
    void SetRewardItemBaseInfo(data::ItemType itemType, const std::string& itemID, int32_t amount);
    // A currency's count with its bonus row's amount.
    void RewardItemIdentify();
    void ForceRefreshItemInfo() { NotifyAllPropertiesChanged(); }
    // What a click on the icon does: nothing yet.
    void ClickIconAction() {}

    data::ItemType ItemType() const override { return itemType; }
    const std::string& ItemID() const { return itemID; }
    void SetItemID(std::string value) { itemID = std::move(value); }
    std::string AssetName() const override { return std::string(); }
    std::string ItemIcon() const override { return iconName; }
    std::string GradeName() const override { return std::string(); }
    // The shown diamonds for a diamond currency item, else 0.
    int32_t OwnItemCount() const;
    // "{name}x{count}".
    std::string FormatNameCount() const;

#define REWARD_PROPERTY(Type, Name, field)                  \
    const Type& Name() const {                              \
        return field;                                       \
    }                                                       \
    bool Set##Name(Type value) {                            \
        return SetProperty(field, std::move(value), #Name); \
    }
    REWARD_PROPERTY(std::string, FrameName, frameName)
    REWARD_PROPERTY(std::string, IconName, iconName)
    REWARD_PROPERTY(std::string, IconBGName, iconBGName)
    REWARD_PROPERTY(std::string, Name, name)
    REWARD_PROPERTY(std::string, NameFormat, nameFormat)
    REWARD_PROPERTY(std::string, Desc, desc)
    REWARD_PROPERTY(std::string, LevelDesc, levelDesc)
    REWARD_PROPERTY(std::string, BagDesc, bagDesc)
    REWARD_PROPERTY(std::string, CollectCount, collectCount)
    REWARD_PROPERTY(bool, CanUseDetailCommand, canUseDetailCommand)
    REWARD_PROPERTY(bool, CanUseGlowBg, canUseGlowBg)
    REWARD_PROPERTY(bool, IsGetReward, isGetReward)
    REWARD_PROPERTY(bool, IsExtraGive, isExtraGive)
    REWARD_PROPERTY(EventPointer, IsScaleAnimate, isScaleAnimate)
    REWARD_PROPERTY(bool, EnableSpringAnimation, enableSpringAnimation)
    REWARD_PROPERTY(bool, IsShowCount, isShowCount)
    REWARD_PROPERTY(bool, IsSGrade, isSGrade)
    REWARD_PROPERTY(std::string, FxName, fxName)
    REWARD_PROPERTY(EventPointer, FlyEvent, flyEvent)
    REWARD_PROPERTY(ui::TargetType, FlyTargetType, flyTargetType)
    REWARD_PROPERTY(int32_t, PreOwnItemCount, preOwnItemCount)
    REWARD_PROPERTY(CommandPointer, FlyFinishCommand, flyFinishCommand)
    REWARD_PROPERTY(CommandPointer, ShowRewardDetailCommand, showRewardDetailCommand)
#undef REWARD_PROPERTY

    int32_t Count() const {
        return count;
    }
    // A new count also sets IsShowCount and CollectCount.
    bool SetCount(int32_t value);

private:
    CommandPointer MakeDetailCommand();

    data::ItemType itemType = data::ItemType::None;
    std::string itemID;
    std::string frameName;
    std::string iconName;
    std::string iconBGName;
    std::string name;
    std::string nameFormat;
    std::string desc;
    std::string levelDesc;
    std::string bagDesc;
    std::string collectCount;
    bool canUseDetailCommand = false;
    bool canUseGlowBg = false;
    bool isGetReward = false;
    bool isExtraGive = false;
    EventPointer isScaleAnimate;
    bool enableSpringAnimation = false;
    bool isShowCount = false;
    bool isSGrade = false;
    std::string fxName;
    EventPointer flyEvent;
    ui::TargetType flyTargetType = ui::TargetType::GoldReward;
    int32_t count = 0;
    int32_t preOwnItemCount = 0;
    CommandPointer flyFinishCommand;
    CommandPointer showRewardDetailCommand;
};

}  // namespace menus

CORE_TYPE_NAME(menus::RewardItemModel, "RewardItemModel");
