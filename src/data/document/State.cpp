#include "data/document/State.h"

#include <utility>
#include <vector>

#include "core/TarnelLogger.h"
#include "data/document/DocumentJson.h"
#include "data/message/RecordJson.h"

namespace data {

namespace {

const core::TarnelLogger& Logger() {
    static const core::TarnelLogger logger = core::TarnelLogger::For<State>();
    return logger;
}

}  // namespace

State::State() : message_(std::make_shared<StateMessageEx>()) {}

State::State(State&& other)
    : MarkableObject(other),
      tutorialState_(other.tutorialState_),
      tutorialFlag_(other.tutorialFlag_),
      message_(std::exchange(other.message_, std::make_shared<StateMessageEx>())) {}

State& State::operator=(State&& other) {
    if (this != &other) {
        MarkableObject::operator=(other);
        tutorialState_ = other.tutorialState_;
        tutorialFlag_ = other.tutorialFlag_;
        message_ = std::exchange(other.message_, std::make_shared<StateMessageEx>());
    }
    return *this;
}

std::shared_ptr<LevelChapterState> State::GetLevelState(int32_t levelID) const {
    return FindRecord(*LevelChapterStates(), levelID);
}

std::shared_ptr<MissionMessage> State::GetDailyMission(int32_t missionID) const {
    return FindRecord(*DailyMissions(), missionID);
}

void State::AddFreeGoldReward(const std::string& id, core::DateTime date) {
    RecordsByText<FreeGlodRewardItem>& rewards = *FreeGlodRewardItems();
    if (const auto* held = rewards.Find(id)) {
        (*held)->SetLastFetchDate(date);
        return;
    }
    auto reward = std::make_shared<FreeGlodRewardItem>();
    reward->SetId(id);
    reward->SetLastFetchDate(date);
    rewards.Add(id, std::move(reward));
}

void State::ModifyLevelState(int32_t id, bool isNew, bool isUnlock, int32_t starNum) {
    RecordsByInt<LevelChapterState>& levels = *LevelChapterStates();
    if (const auto* held = levels.Find(id)) {
        const std::shared_ptr<LevelChapterState> level = *held;
        level->SetIsUnlock(isUnlock);
        level->SetIsNew(isNew);
        level->SetLevelChapterStarNumber(starNum);
        std::shared_ptr<LevelChapterState> copy = CloneRecord(*level);
        levels.Remove(id);
        levels.Add(id, std::move(copy));
        return;
    }
    // The end-of-level operation unlocks the next level this way, so a level not listed yet
    // takes the values it is given.
    auto level = std::make_shared<LevelChapterState>();
    level->SetLevelChapterID(id);
    level->SetIsUnlock(isUnlock);
    level->SetIsNew(isNew);
    level->SetLevelChapterStarNumber(starNum);
    levels.Add(id, std::move(level));
}

void State::ModifyLevelState(int32_t id) {
    const std::shared_ptr<LevelChapterState> held = GetLevelState(id);
    ModifyLevelState(id, held ? held->IsNew() : false, true, 0);
}

void State::AddBattleGachaBox(int32_t index, const std::string& id, core::DateTime date) {
    RecordsByInt<BattleGachaBoxItem>& boxes = *BattleGachaBoxItems();
    const auto* held = boxes.Find(index);
    std::shared_ptr<BattleGachaBoxItem> box =
        held ? CloneRecord(**held) : std::make_shared<BattleGachaBoxItem>();
    box->SetIndex(index);
    box->SetItemID(id);
    box->SetUnlockDate(date);
    boxes.Set(index, std::move(box));
}

void State::DelBattleGachaBox(int32_t index) {
    if (!BattleGachaBoxItems()->Remove(index))
        Logger().Warn("Invalid index key {0}", index);
}

std::shared_ptr<NetBuffer> State::GetMessageBuffer() {
    auto buffer = std::make_shared<NetBuffer>();
    message_->Serialize(*buffer);
    return buffer;
}

namespace {

const std::vector<DocumentMember<State>>& SaveMembers() {
    using S = State;
    static const std::vector<DocumentMember<State>> members = {
        Member("TutorialState", &S::TutorialState, &S::SetTutorialState),
        Member("TutorialFlag", &S::TutorialFlag, &S::SetTutorialFlag),
        Member("LevelChapterStates", &S::LevelChapterStates, &S::SetLevelChapterStates),
        Member("LevelStates", &S::LevelStates, &S::SetLevelStates),
        Member("AvatarMissions", &S::AvatarMissions, &S::SetAvatarMissions),
        Member("AdItemStates", &S::AdItemStates, &S::SetAdItemStates),
        Member("DailyMissions", &S::DailyMissions, &S::SetDailyMissions),
        Member("AchievementMissions", &S::AchievementMissions, &S::SetAchievementMissions),
        Member("PlayerLevelMissions", &S::PlayerLevelMissions, &S::SetPlayerLevelMissions),
        Member("GachaWeightItems", &S::GachaWeightItems, &S::SetGachaWeightItems),
        Member("BattleGachaBoxItems", &S::BattleGachaBoxItems, &S::SetBattleGachaBoxItems),
        Member("FreeGlodRewardItems", &S::FreeGlodRewardItems, &S::SetFreeGlodRewardItems),
        Member("RankDataItems", &S::RankDataItems, &S::SetRankDataItems),
        Member("UnlockedLevelChapters", &S::UnlockedLevelChapters, &S::SetUnlockedLevelChapters),
        Member("ChallengeLevelChapters", &S::ChallengeLevelChapters, &S::SetChallengeLevelChapters),
    };
    return members;
}

}  // namespace

}  // namespace data

namespace core {

JsonNode JsonAdapter<data::State>::Write(const data::State& state,
                                         const JsonWriteSettings& settings) {
    return data::WriteDocument(state, data::SaveMembers(), settings);
}

void JsonAdapter<data::State>::Read(data::State& state, const JsonNode& node,
                                    JsonReadContext& context) {
    data::ReadDocument(state, node, context, data::SaveMembers());
}

}  // namespace core
