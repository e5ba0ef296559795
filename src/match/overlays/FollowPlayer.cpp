#include "match/overlays/FollowPlayer.h"

#include <string>

#include "match/Train.h"
#include "match/TrainManager.h"

namespace match {

void FollowPlayer::Awake() {
    trainManager = TrainManager::Instance();
    if (amountLabel)
        amountLabel->SetText("0");
}

void FollowPlayer::LateUpdate() {
    TrainManager* manager = trainManager.Get();
    if (!manager || !manager->player || !manager->player->trainHead)
        return;
    GetTransform().SetPosition(manager->player->trainHead->Position());
}

void FollowPlayer::UpdateFollowAmountUI(int amount) {
    if (amountLabel)
        amountLabel->SetText(std::to_string(amount));
}

void FollowPlayer::EnableFollowerPlayer(bool enable) {
    if (contentObj)
        contentObj->SetActive(enable);
}

}  // namespace match
