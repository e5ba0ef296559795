#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "binding/BindableObject.h"
#include "binding/PropertyName.h"
#include "binding/commands/ICommand.h"
#include "core/Delegate.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "data/config/AdEnums.h"
#include "data/config/AdvertisementRecords.h"
#include "data/config/GameDataTables.h"
#include "data/message/AdvertisementItemState.h"
#include "menus/models/RewardItemModel.h"

namespace menus {

// One ad placement of the table joined with its mirrored state entry (views today,
// whether its countdown has run out). Follows the entry it holds.
class AdvertisementItemModel : public binding::BindableObject, public core::DelegateOwner {
public:
    using CommandPointer = std::shared_ptr<binding::ICommand>;

    DECLARE_PROPERTIES(AdvertisementItemModel, binding::BindableObject) {
        CORE_PROPERTY(CountDownFormat);
        CORE_READONLY_PROPERTY(NestState);
        CORE_READONLY_PROPERTY(RewardItemModel);
        CORE_READONLY_PROPERTY(IsCountDown);
        CORE_READONLY_PROPERTY(CanViewAd);
        CORE_READONLY_PROPERTY(ViewAdCount);
        CORE_READONLY_PROPERTY(RewardIcon);
        CORE_READONLY_PROPERTY(RewardAmount);
        CORE_PROPERTY(ClaimCommand);
        CORE_READONLY_PROPERTY(Category);
    }

public:
    // The placement of that item id / category, with a new empty entry.
    explicit AdvertisementItemModel(const std::string& itemID);
    explicit AdvertisementItemModel(data::AdCategory itemCategory);
    ~AdvertisementItemModel() override;
    AdvertisementItemModel(const AdvertisementItemModel&) = delete;
    AdvertisementItemModel& operator=(const AdvertisementItemModel&) = delete;

    void InitRewardItemModel() {}
    // Takes and follows the entry, letting go of the one before; refreshes every property.
    void SetItemState(std::shared_ptr<data::AdvertisementItemState> msg);

    const std::string& CountDownFormat() const { return countDownFormat; }
    void SetCountDownFormat(std::string value);
    const data::RecordPtr<data::AdvertisementItem>& NestData() const { return nestData; }
    const std::shared_ptr<data::AdvertisementItemState>& NestState() const { return nestState; }
    const std::shared_ptr<menus::RewardItemModel>& RewardItemModel() const {
        return rewardItemModel;
    }
    bool IsCountDown() const { return nestState->ItemState() == data::AdsItemSate::CountDown; }
    bool CanViewAd() const {
        return nestState->ItemState() == data::AdsItemSate::CountDownComplete;
    }
    int32_t ViewAdCount() const { return nestState->ViewCount(); }
    std::string RewardIcon() const {
        return rewardItemModel ? rewardItemModel->IconName() : std::string();
    }
    int32_t RewardAmount() const { return rewardItemModel ? rewardItemModel->Count() : 0; }
    const CommandPointer& ClaimCommand() const { return claimCommand; }
    void SetClaimCommand(CommandPointer value) {
        SetProperty(claimCommand, std::move(value), "ClaimCommand");
    }
    data::AdCategory Category() const {
        return nestData ? nestData->Category : data::AdCategory::None;
    }

private:
    void OnStatePropertyChanged(core::Reflected* sender, binding::PropertyName name);

    data::RecordPtr<data::AdvertisementItem> nestData;
    std::shared_ptr<data::AdvertisementItemState> nestState =
        std::make_shared<data::AdvertisementItemState>();
    std::string countDownFormat;
    std::shared_ptr<menus::RewardItemModel> rewardItemModel;
    CommandPointer claimCommand;
    bool following_ = false;
};

}  // namespace menus

CORE_TYPE_NAME(menus::AdvertisementItemModel, "AdvertisementItemModel");
