/*
 * Computes what a ranking row shows from the shared player record, so a changed record shows at
 * the next read without a new row. Reads that find no record fall back to an empty name, 0 or
 * false. Rewards also need the live match manager, and colours follow from the rank.
 */
#include "match/hud/RankItemModel.h"

#include <string_view>

#include "match/TrainManager.h"
#include "ui/Hex2ColorHelp.h"

namespace match {

namespace {

// The colour of places 1 to 3; none for the others.
const char* PlaceColorHex(int32_t rank) {
    switch (rank) {
        case 1:
            return "E53F3FFF";
        case 2:
            return "E5B532FF";
        case 3:
            return "32CAE5FF";
        default:
            return nullptr;
    }
}

}  // namespace

std::string RankItemModel::Name() const {
    return nestData_ ? nestData_->name : std::string();
}

int32_t RankItemModel::Rank() const {
    return nestData_ ? nestData_->rank : 0;
}

int32_t RankItemModel::Score() const {
    // A dieRank of -1 marks a train still alive. One destroyed with a killScore of 7 gives 0 here,
    // while KillScore still gives 7.
    return nestData_ && nestData_->dieRank == -1 ? nestData_->killScore : 0;
}

int32_t RankItemModel::KillScore() const {
    return nestData_ ? nestData_->killScore : 0;
}

bool RankItemModel::IsDie() const {
    return nestData_ && nestData_->dieRank != -1;
}

bool RankItemModel::IsLocalPlayer() const {
    return nestData_ && nestData_->isLocalPlayer;
}

int32_t RankItemModel::RankReward() const {
    const TrainManager* manager = TrainManager::Instance();
    return nestData_ && manager ? nestData_->CalRankReward(manager->rankRewardScore) : 0;
}

int32_t RankItemModel::KillReward() const {
    const TrainManager* manager = TrainManager::Instance();
    return nestData_ && manager ? nestData_->CalKillReward(manager->preScoreReward) : 0;
}

engine::Color RankItemModel::RankBgColor() const {
    // A row without a record has rank 0, which matches no place and so takes the grey.
    const char* hex = PlaceColorHex(Rank());
    return ui::Hex2ColorHelp::HexToColor(hex ? hex : "909090FF");
}

engine::Color RankItemModel::RankTextColor() const {
    const char* hex = PlaceColorHex(Rank());
    return hex ? ui::Hex2ColorHelp::HexToColor(hex) : engine::Color(1, 1, 1, 1);
}

}  // namespace match
