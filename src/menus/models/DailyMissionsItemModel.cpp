#include "menus/models/DailyMissionsItemModel.h"

#include <algorithm>
#include <utility>

#include "binding/commands/RelayCommand.h"
#include "core/Format.h"
#include "data/config/GameDataSet.h"
#include "engine/system/Log.h"

namespace menus {

DailyMissionsItemModel::DailyMissionsItemModel(std::shared_ptr<data::MissionMessage> msg) {
    if (!msg)
        return;
    nestMissionMsg = std::move(msg);
    const data::GameDataSet& tables = data::GameDataSet::Instance();
    nestDailyMissionData = tables.GetDailyMissionData(nestMissionMsg->MissionID());
    if (nestDailyMissionData)
        nestKPIConfig = tables.GetKPIConfig(nestDailyMissionData->Type);
    if (!nestDailyMissionData || !nestKPIConfig)
        engine::Log::Warning("DailyMissionsItemModel: no row or KPIConfig for mission " +
                             std::to_string(nestMissionMsg->MissionID()));
    nestMissionMsg->AddPropertyChanged({this, &DailyMissionsItemModel::OnMissionPropertyChanged});
    if (nestDailyMissionData && nestDailyMissionData->Rewards)
        for (const data::Reward& reward : *nestDailyMissionData->Rewards) {
            auto model = std::make_shared<RewardItemModel>();
            model->SetRewardItemInfo(reward.ItemType, reward.ItemID, reward.Amount);
            awardList->Add(std::move(model));
        }
    if (awardList->Count() > 0)
        rewardItemModel = (*awardList)[0];
    SetShowRewardDetailCommand(
        std::make_shared<binding::RelayCommand>([this] { ClickIconAction(); }));
}

DailyMissionsItemModel::~DailyMissionsItemModel() {
    if (nestMissionMsg)
        nestMissionMsg->RemovePropertyChanged(
            {this, &DailyMissionsItemModel::OnMissionPropertyChanged});
}

std::string DailyMissionsItemModel::ItemDesc() const {
    return nestDailyMissionData ? nestDailyMissionData->Description : std::string();
}
int64_t DailyMissionsItemModel::ItemValue() const {
    return nestDailyMissionData ? nestDailyMissionData->TargetValue : 0;
}
int32_t DailyMissionsItemModel::ActivityScore() const {
    return nestDailyMissionData ? nestDailyMissionData->ActivityScore : 0;
}
int64_t DailyMissionsItemModel::ItemCurrentValue() const {
    return nestMissionMsg ? nestMissionMsg->CurrentValue() : 0;
}
std::string DailyMissionsItemModel::CurrentProgressFormatDesc() const {
    return core::Format("{0}/{1}", std::min(ItemCurrentValue(), ItemValue()), ItemValue());
}
float DailyMissionsItemModel::Progress() const {
    if (ItemCurrentValue() <= 0)
        return 0.001f;
    if (ItemValue() <= 0)
        return 0.0f;
    return static_cast<float>(ItemCurrentValue()) / static_cast<float>(ItemValue());
}
std::string DailyMissionsItemModel::RewardIconName() const {
    return rewardItemModel ? rewardItemModel->IconName() : std::string();
}
int32_t DailyMissionsItemModel::RewardCount() const {
    return rewardItemModel ? rewardItemModel->Count() : 0;
}
bool DailyMissionsItemModel::IsDone() const {
    return nestMissionMsg && nestMissionMsg->State() != data::MissionState::Uncompleted;
}
bool DailyMissionsItemModel::IsGetAward() const {
    return nestMissionMsg && nestMissionMsg->State() == data::MissionState::Claimed;
}

void DailyMissionsItemModel::ClickIconAction() {
    if (rewardItemModel && rewardItemModel->ShowRewardDetailCommand())
        rewardItemModel->ShowRewardDetailCommand()->Execute();
}

void DailyMissionsItemModel::ClaimRewardFlyItem() {
    if (rewardItemModel && rewardItemModel->FlyEvent())
        rewardItemModel->FlyEvent()->Invoke(true);
}

int DailyMissionsItemModel::CompareTo(const DailyMissionsItemModel& other) const {
    if (IsGetAward() != other.IsGetAward())
        return IsGetAward() ? 1 : -1;
    if (IsDone() != other.IsDone())
        return IsDone() ? -1 : 1;
    return 0;
}

void DailyMissionsItemModel::OnMissionPropertyChanged(core::Reflected*,
                                                      binding::PropertyName name) {
    if (name.IsNone())
        return;
    if (name.Text() == "State") {
        NotifyPropertyChanged("IsDone");
        NotifyPropertyChanged("IsGetAward");
    } else if (name.Text() == "CurrentValue") {
        NotifyPropertyChanged("ItemCurrentValue");
        NotifyPropertyChanged("CurrentProgressFormatDesc");
        NotifyPropertyChanged("Progress");
    }
}

AvatarMissionItemModel::AvatarMissionItemModel(std::shared_ptr<data::MissionMessage> msg) {
    if (!msg)
        return;
    nestMissionMsg = std::move(msg);
    nestData = data::GameDataSet::Instance().GetAvatarMissionData(nestMissionMsg->MissionID());
    if (!nestData)
        engine::Log::Warning("AvatarMissionItemModel: no row for mission " +
                             std::to_string(nestMissionMsg->MissionID()));
    nestMissionMsg->AddPropertyChanged({this, &AvatarMissionItemModel::OnMissionPropertyChanged});
}

AvatarMissionItemModel::~AvatarMissionItemModel() {
    if (nestMissionMsg)
        nestMissionMsg->RemovePropertyChanged(
            {this, &AvatarMissionItemModel::OnMissionPropertyChanged});
}

int32_t AvatarMissionItemModel::ItemID() const {
    return nestMissionMsg ? nestMissionMsg->MissionID() : 0;
}
std::string AvatarMissionItemModel::ItemDesc() const {
    return nestData ? nestData->Description : std::string();
}
int32_t AvatarMissionItemModel::ItemValue() const {
    return nestData ? nestData->TargetValue : 0;
}
int32_t AvatarMissionItemModel::ItemCurrentValue() const {
    return nestMissionMsg ? nestMissionMsg->CurrentValue() % 10 : 0;
}
std::string AvatarMissionItemModel::CurrentProgressFormatDesc() const {
    const int32_t shownTarget = nestData ? nestData->DisPlayTargetValue : 0;
    if (IsDone())
        return core::Format("{0}/{1}", shownTarget, shownTarget);
    return core::Format("{0}/{1}", std::min(ItemCurrentValue(), ItemValue()), shownTarget);
}
float AvatarMissionItemModel::Progress() const {
    const int32_t current = nestMissionMsg ? nestMissionMsg->CurrentValue() : 0;
    if (current == 0)
        return 0.0001f;
    if (ItemValue() <= 0)
        return 0.0f;
    return static_cast<float>(current) / static_cast<float>(ItemValue());
}
bool AvatarMissionItemModel::IsDone() const {
    return nestMissionMsg && nestMissionMsg->State() != data::MissionState::Uncompleted;
}
bool AvatarMissionItemModel::CanClaim() const {
    return nestMissionMsg && nestMissionMsg->State() == data::MissionState::Completed;
}

void AvatarMissionItemModel::OnMissionPropertyChanged(core::Reflected*,
                                                      binding::PropertyName name) {
    if (name.IsNone())
        return;
    if (name.Text() == "CurrentValue") {
        NotifyPropertyChanged("Progress");
        NotifyPropertyChanged("CurrentProgressFormatDesc");
    } else if (name.Text() == "State") {
        NotifyPropertyChanged("IsDone");
        NotifyPropertyChanged("CanClaim");
    }
}

}  // namespace menus
