#pragma once

#include <cstdint>

namespace match::hud {

// The one settlement a match allows, whatever the player presses and whenever adverts
// report back: one diamond credit, one level advance, one scene load. Each action asks
// here before it acts; once a scene load was asked for, nothing more is credited or
// advanced.
class MatchSettlement {
public:
    // Credits the diamonds through the server, unless a credit was made already; true
    // when this call credited. A credit the server did not take (no documents) logs an
    // error, returns false and may be tried again.
    bool Credit(int32_t diamonds);
    // Advances the level progress through the server, once; a refused advance logs an error.
    void EndStoryLevel();
    // True for the first scene load asked for; every later one is refused.
    bool ClaimSceneLoad();

    bool Credited() const { return credited_; }
    bool LevelEnded() const { return levelEnded_; }
    bool SceneLoadClaimed() const { return sceneLoadClaimed_; }

private:
    bool credited_ = false;
    bool levelEnded_ = false;
    bool sceneLoadClaimed_ = false;
};

}  // namespace match::hud
