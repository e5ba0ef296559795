#pragma once

namespace match {

class Train;

// What the player's train reports its result to: the match HUD's view models. The older,
// reduced HUD is preferred when the scene holds one.
class IPlayerResultReceiver {
public:
    virtual ~IPlayerResultReceiver() = default;

    // The player's train is the last one standing.
    virtual void OnPlayerWin() = 0;
    // The player's train was destroyed by `killer`.
    virtual void OnPlayerDefeat(Train& killer) = 0;
    // True for the older HUD.
    virtual bool IsOlderHud() const = 0;
};

// The receiver of the open scenes: the older HUD when present, else the other; nullptr after
// logging "Can not find MainMenuViewModelLevel instance" when there is none.
IPlayerResultReceiver* FindPlayerResultReceiver();

}  // namespace match
