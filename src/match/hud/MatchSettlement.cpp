/*
 * Guards the end of a match with three one-way flags, none of which is ever cleared here. Credit
 * and level advance each ask the server first and are both shut off by a claimed scene load, so
 * they must come before ClaimSceneLoad.
 */
#include "match/hud/MatchSettlement.h"

#include <string>

#include "data/config/ItemEnums.h"
#include "engine/system/Log.h"
#include "services/server/LocalServerService.h"

namespace match::hud {

bool MatchSettlement::Credit(int32_t diamonds) {
    if (credited_ || sceneLoadClaimed_)
        return false;
    if (!services::LocalServerService::Instance().TryModifyMoney(data::CurrencyType::Diamond,
                                                                 diamonds)) {
        engine::Log::Error("The payout of " + std::to_string(diamonds) +
                           " diamonds was not credited; the level stays as it is");
        return false;
    }
    // Set only after the server accepted, which leaves a failed credit open to another try.
    credited_ = true;
    return true;
}

void MatchSettlement::EndStoryLevel() {
    if (levelEnded_ || sceneLoadClaimed_)
        return;
    if (!services::LocalServerService::Instance().TryEndStoryLevel()) {
        engine::Log::Error("The level progress could not be advanced");
        return;
    }
    levelEnded_ = true;
}

bool MatchSettlement::ClaimSceneLoad() {
    if (sceneLoadClaimed_)
        return false;
    sceneLoadClaimed_ = true;
    return true;
}

}  // namespace match::hud
