#include "match/hud/MatchSettlement.h"

#include "data/config/ItemEnums.h"
#include "services/server/LocalServerService.h"

namespace match::hud {

bool MatchSettlement::Credit(int32_t diamonds) {
    if (credited_ || sceneLoadClaimed_)
        return false;
    credited_ = true;
    services::LocalServerService::Instance().ModifyMoney(data::CurrencyType::Diamond, diamonds);
    return true;
}

void MatchSettlement::EndStoryLevel() {
    if (levelEnded_ || sceneLoadClaimed_)
        return;
    levelEnded_ = true;
    services::LocalServerService::Instance().EndStoryLevel(nullptr);
}

bool MatchSettlement::ClaimSceneLoad() {
    if (sceneLoadClaimed_)
        return false;
    sceneLoadClaimed_ = true;
    return true;
}

}  // namespace match::hud
