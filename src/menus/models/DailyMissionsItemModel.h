#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "binding/BindableObject.h"
#include "binding/PropertyName.h"
#include "core/Delegate.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "data/config/GameDataTables.h"
#include "data/config/MissionRecords.h"
#include "data/message/MissionMessage.h"
#include "menus/models/IMissionItemModel.h"
#include "menus/models/RewardItemModel.h"

namespace menus {

// One daily mission of the mirrored state with its table row: progress texts, flags and
// the rewards. The game-state mirror gives it its two commands. Follows its entry until
// it goes.
class DailyMissionsItemModel : public binding::BindableObject,
                               public IMissionItemModel,
                               public core::DelegateOwner {
public:
    DECLARE_PROPERTIES(DailyMissionsItemModel, binding::BindableObject) {
        CORE_READONLY_PROPERTY(NestMissionMsg);
        CORE_READONLY_PROPERTY(ItemDesc);
        CORE_READONLY_PROPERTY(ItemValue);
        CORE_READONLY_PROPERTY(ActivityScore);
        CORE_READONLY_PROPERTY(ItemCurrentValue);
        CORE_READONLY_PROPERTY(CurrentProgressFormatDesc);
        CORE_READONLY_PROPERTY(Progress);
        CORE_READONLY_PROPERTY(RewardIconName);
        CORE_READONLY_PROPERTY(RewardCount);
        CORE_READONLY_PROPERTY(IsDone);
        CORE_READONLY_PROPERTY(IsGetAward);
        CORE_READONLY_PROPERTY(GotoMenuName);
        CORE_READONLY_PROPERTY(AwardList);
        CORE_PROPERTY(GoToTaskMenu);
        CORE_PROPERTY(GetAwardCommand);
        CORE_PROPERTY(ShowRewardDetailCommand);
    }

public:
    // A null entry makes an empty model. A missing row or counter configuration gives
    // empty texts, target 0 and no rewards, with a warning.
    explicit DailyMissionsItemModel(std::shared_ptr<data::MissionMessage> msg);
    ~DailyMissionsItemModel() override;
    DailyMissionsItemModel(const DailyMissionsItemModel&) = delete;
    DailyMissionsItemModel& operator=(const DailyMissionsItemModel&) = delete;

    const data::RecordPtr<data::KPIConfig>& NestKPIConfig() const { return nestKPIConfig; }
    const data::RecordPtr<data::DailyMissionData>& NestDailyMissionData() const {
        return nestDailyMissionData;
    }
    const std::shared_ptr<data::MissionMessage>& NestMissionMsg() const { return nestMissionMsg; }

    std::string ItemDesc() const override;
    int64_t ItemValue() const override;
    int32_t ActivityScore() const;
    int64_t ItemCurrentValue() const override;
    std::string CurrentProgressFormatDesc() const override;
    // 0.001 before any progress; 0 without a positive target.
    float Progress() const override;
    std::string RewardIconName() const;
    int32_t RewardCount() const;
    bool IsDone() const override;
    bool IsGetAward() const override;
    std::string GotoMenuName() const override { return std::string(); }
    const std::shared_ptr<RewardList>& AwardList() const override { return awardList; }
    const CommandPointer& GoToTaskMenu() const override { return goToTaskMenu; }
    void SetGoToTaskMenu(CommandPointer command) override {
        SetProperty(goToTaskMenu, std::move(command), "GoToTaskMenu");
    }
    const CommandPointer& GetAwardCommand() const override { return getAwardCommand; }
    void SetGetAwardCommand(CommandPointer command) override {
        SetProperty(getAwardCommand, std::move(command), "GetAwardCommand");
    }
    const CommandPointer& ShowRewardDetailCommand() const { return showRewardDetailCommand; }
    void SetShowRewardDetailCommand(CommandPointer command) {
        SetProperty(showRewardDetailCommand, std::move(command), "ShowRewardDetailCommand");
    }

    // Forwards to the first reward's detail command.
    void ClickIconAction();
    // Starts the first reward's fly-to effect.
    void ClaimRewardFlyItem();
    // Ready to claim first, then unfinished, then claimed; same state: 0.
    int CompareTo(const DailyMissionsItemModel& other) const;

private:
    void OnMissionPropertyChanged(core::Reflected* sender, binding::PropertyName name);

    data::RecordPtr<data::KPIConfig> nestKPIConfig;
    data::RecordPtr<data::DailyMissionData> nestDailyMissionData;
    std::shared_ptr<data::MissionMessage> nestMissionMsg;
    std::shared_ptr<RewardItemModel> rewardItemModel;
    std::shared_ptr<RewardList> awardList = std::make_shared<RewardList>();
    CommandPointer goToTaskMenu;
    CommandPointer getAwardCommand;
    CommandPointer showRewardDetailCommand;
};

// One avatar mission (its completion unlocks a character) with its table row.
class AvatarMissionItemModel : public binding::BindableObject, public core::DelegateOwner {
public:
    DECLARE_PROPERTIES(AvatarMissionItemModel, binding::BindableObject) {
        CORE_READONLY_PROPERTY(ItemID);
        CORE_READONLY_PROPERTY(ItemDesc);
        CORE_READONLY_PROPERTY(ItemValue);
        CORE_READONLY_PROPERTY(ItemCurrentValue);
        CORE_READONLY_PROPERTY(CurrentProgressFormatDesc);
        CORE_PROPERTY(Progress);
        CORE_READONLY_PROPERTY(IsDone);
        CORE_READONLY_PROPERTY(CanClaim);
    }

public:
    explicit AvatarMissionItemModel(std::shared_ptr<data::MissionMessage> msg);
    ~AvatarMissionItemModel() override;
    AvatarMissionItemModel(const AvatarMissionItemModel&) = delete;
    AvatarMissionItemModel& operator=(const AvatarMissionItemModel&) = delete;

    const data::RecordPtr<data::AvatarMissionData>& NestData() const { return nestData; }
    const std::shared_ptr<data::MissionMessage>& NestMissionMsg() const { return nestMissionMsg; }

    int32_t ItemID() const;
    std::string ItemDesc() const;
    int32_t ItemValue() const;
    // The current value's last digit (sign kept).
    int32_t ItemCurrentValue() const;
    std::string CurrentProgressFormatDesc() const;
    float Progress() const;
    void SetProgress(float) {}
    bool IsDone() const;
    bool CanClaim() const;

private:
    void OnMissionPropertyChanged(core::Reflected* sender, binding::PropertyName name);

    data::RecordPtr<data::AvatarMissionData> nestData;
    std::shared_ptr<data::MissionMessage> nestMissionMsg;
};

}  // namespace menus

CORE_TYPE_NAME(menus::DailyMissionsItemModel, "DailyMissionsItemModel");
CORE_TYPE_NAME(menus::AvatarMissionItemModel, "AvatarMissionItemModel");
