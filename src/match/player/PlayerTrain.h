#pragma once

#include <tuple>

#include "core/TypeName.h"
#include "match/Train.h"

namespace match {

// The player's train: it turns its head toward the joystick's direction and runs while the
// finger is down, swings from the HUD's attack button and reports its win or defeat to the
// HUD. Once its match is over (won, destroyed, time out, reward level done) it stands still.
class PlayerTrain : public Train {
public:
    DECLARE_PROPERTIES(PlayerTrain, Train) { CORE_READONLY_PROPERTY(GameOver); }

    bool gameOver = false;

    static constexpr auto DeclaredFields() { return Train::DeclaredFields(); }

    bool GameOver() const { return gameOver; }

    // Takes the head's mover, mounts the weapon and announces the train as the player's.
    void Init() override;
    // Turns and moves the head, then the carriages.
    void Refresh() override;
    void Win() override;
    void Die(Train* killer) override;
    void TimeOut() override;
    void WinRewardLevel() override;

private:
    void CreateWeapon();
};

}  // namespace match

CORE_TYPE_NAME(match::PlayerTrain, "Vorrel.PlayerTrain");
