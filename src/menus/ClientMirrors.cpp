#include "menus/ClientMirrors.h"

#include "menus/mirrors/BagManager.h"
#include "menus/mirrors/GameStateManager.h"
#include "menus/mirrors/PlayerCharacter.h"

namespace menus {

void CreateClientMirrors() {
    if (!PlayerCharacter::IsCreated())
        PlayerCharacter::Instance().CreateInstance();
    if (!GameStateManager::IsCreated())
        GameStateManager::Instance().CreateInstance();
    if (!BagManager::IsCreated())
        BagManager::Instance().CreateInstance();
}

void ClearClientMirrors() {
    PlayerCharacter::Instance().ClearInstance();
    GameStateManager::Instance().ClearInstance();
    BagManager::Instance().ClearInstance();
}

void ResetClientMirrorsForTests() {
    // The bag's role items and the state's models let go of the profile first.
    BagManager::ResetForTests();
    GameStateManager::ResetForTests();
    PlayerCharacter::ResetForTests();
}

}  // namespace menus
