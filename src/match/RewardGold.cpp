/*
 * Handles the taking of a coin: a touch by a train plays a sound, pops an emoticon, raises
 * RewardGoldEvent and switches the coin off. The emoticon's bubble later asks the same view to
 * hide it.
 */
#include "match/RewardGold.h"

#include "core/GameEvents.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "match/MatchSound.h"
#include "match/MatchViews.h"
#include "match/Train.h"
#include "match/TrainManager.h"

namespace match {

void RewardGold::Awake() {
    eventManager = core::EventManager::Instance();
}

void RewardGold::OnTriggerEnter(engine::Collider& other) {
    // A coin already taken in this step (by another segment of the same train) stays taken.
    if (isFetched || !GetGameObject().ActiveInHierarchy())
        return;
    if (!other.CompareTag("Player") && !other.CompareTag("TrainHead"))
        return;
    PlayMatchMultipleSound("Coin", this);
    TrainManager* manager = TrainManager::Instance();
    // The emoticon appears over the manager's player, whichever train touched the coin.
    if (manager && manager->player && manager->player->trainHead) {
        if (IEmoticonView* emoticons = FindEmoticonView())
            emoticons->ShowSelf(*manager->player->trainHead, EmoType::RewardGold, true);
    }
    core::RewardGoldEvent event;
    event.gold = rewardGold;
    // LevelManager compares this reference with its list to cross the coin off.
    event.obj = engine::Ref<engine::Component>(this);
    eventManager.TriggerEvent(event);
    // Being inactive is what makes the check at the top turn away later touches, as isFetched is
    // not set here.
    GetGameObject().SetActive(false);
}

void RewardGoldAnimCon::Hide() {
    if (IEmoticonView* emoticons = FindEmoticonView())
        emoticons->Hide(GetTransform(), true);
}

}  // namespace match
